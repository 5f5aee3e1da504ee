/*
 * Seeds the store that holds one pension-regime statement line per row and one amount per
 * bimester. CRIA_ARQUIVO provides the file and then runs LINHAS_PADRAO, which passes the table
 * entries one by one to INSERE_LINHA, where they are matched on SEQ. The formulas in the table
 * refer to rows by that same number, so numbering and formulas have to change together. Only the
 * descriptive fields are written here; the six amount columns are created empty of any default and
 * left to whoever enters the figures.
 */
#include "figures/Anexo5_PREV_Q316.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo5_PREV_Q316 {

namespace {

// One statement line: its number, its text and, for a subtotal or a result, the formula that
// yields it. A line with an empty formula has no calculation of its own.
struct Linha {
    int seq;
    // The leading spaces show the depth of the line in the statement and count towards the field
    // width.
    const char16_t *nocat;
    const char16_t *calculo;
};

// Each subtotal's formula names the lines beneath it.
const Linha LinhasPadrao[] = {
    {1, u"RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"},
    {2, u"   RECEITAS CORRENTES", u"5+6+7+9+10+11+12+14+15+16+17+19+20+"},
    {3, u"      Receita de Contribuição dos Segurados", u"5+6+7+9+10+11+"},
    {4, u"         Pessoal Civil", u"5+6+7+"},
    {5, u"            Ativo", u""},
    {6, u"            Inativo", u""},
    {7, u"            Pensionista", u""},
    {8, u"         Pessoal Militar", u"9+10+11+"},
    {9, u"            Ativo", u""},
    {10, u"            Inativo", u""},
    {11, u"            Pensionista", u""},
    {12, u"      Outras Receitas de Contribuições", u""},
    {13, u"      Receita Patrimonial", u"14+15+16+"},
    {14, u"         Receitas Imobiliárias", u""},
    {15, u"         Receitas de Valores Mobiliários", u""},
    {16, u"         Outras Receitas Patrimoniais", u""},
    {17, u"      Receita de Serviços", u""},
    {18, u"      Outras Receitas Correntes", u"19+20+"},
    {19, u"         Compensação Previdenciária do RGPS para o RPPS", u""},
    {20, u"         Demais Receitas Correntes", u""},
    {21, u"   RECEITAS DE CAPITAL", u"22+23+24+"},
    {22, u"      Alienação de Bens, Direitos e Ativos", u""},
    {23, u"      Amortização de Empréstimo", u""},
    {24, u"      Outras Receitas de Capital", u""},
    {25, u"   (-) DEDUÇÕES DA RECEITA", u""},
    {26, u"RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)", u""},
    {27, u"TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)", u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-26+"},
    {30, u"DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)", u"32+33+36+37+38+40+41+42+44+45+"},
    {31, u"   ADMINISTRAÇÃO", u"32+33+"},
    {32, u"      Despesas Correntes", u""},
    {33, u"      Despesas de Capital", u""},
    {34, u"   PREVIDÊNCIA", u"36+37+38+40+41+42+44+45+"},
    {35, u"      Pessoal Civil", u"36+37+38+"},
    {36, u"         Aposentados", u""},
    {37, u"         Pensões", u""},
    {38, u"         Outros Benefícios Previdencíarios", u""},
    {39, u"      Pessoal Militar", u"40+41+42+"},
    {40, u"         Reformas", u""},
    {41, u"         Pensões", u""},
    {42, u"         Outros Benefícios Previdencíarios", u""},
    {43, u"      Outras Despesas Previdencíarias", u"44+45+"},
    {44, u"         Compensação Previdencíaria do RPPS para o RGPS", u""},
    {45, u"         Demais Despesas Previdencíarias", u""},
    {46, u"DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)", u""},
    {47, u"TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)", u"30+46+"},
    {50, u"RESULTADO PREVIDENCÍARIO (VII) = (III-VI)", u"27+47-"},
    {60, u"TOTAL DOS APORTES PARA O EPPS", u"62+63+64+66+67+68+"},
    {61, u"   Plano Financeiro", u"62+63+64+"},
    {62, u"      Recursos para Cobertura de Insufuciências Financeiras", u""},
    {63, u"      Recursos para Formatação de Reserva", u""},
    {64, u"      Outros Aportes para o RPPS", u""},
    {65, u"   Plano Previdenciário", u"66+67+68+"},
    {66, u"      Recursos para Cobertura de Déficit Financeiro", u""},
    {67, u"      Recursos para Cobertura de Déficit Atuarial", u""},
    {68, u"      Outros Aportes para o RPPS", u""},
    {70, u"VALOR", u""},
    {75, u"CAIXA", u""},
    {76, u"BANCOS CONTA MOVIMENTO", u""},
    {77, u"INVESTIMENTOS", u""},
    {78, u"OUTROS BENS E DIREITOS", u""},
    {80, u"RECEITAS CORRENTES (VIII)", u"84+85+86+88+89+90+91+92+93+94+95+"},
    {81, u"   Receitas de Contribuições", u"84+85+86+88+89+90+91+92+"},
    {82, u"      Patronal", u"84+85+86+88+89+90+"},
    {83, u"         Pessoal Civil", u"84+85+86+"},
    {84, u"            Ativo", u""},
    {85, u"            Inativo", u""},
    {86, u"            Pensionista", u""},
    {87, u"         Pessoal Militar", u"88+89+90+"},
    {88, u"            Ativo", u""},
    {89, u"            Inativo", u""},
    {90, u"            Pensionista", u""},
    {91, u"      Para Cobertura de Déficit Atuarial", u""},
    {92, u"      Em Regime de Débitos e Parcelamentos", u""},
    {93, u"   Receita Patrimonial", u""},
    {94, u"   Receita de Serviços", u""},
    {95, u"   Outras Receitas Correntes", u""},
    {96, u"RECEITAS DE CAPITAL (IX)", u"97+98+99+"},
    {97, u"   Alienação de Bens", u""},
    {98, u"   Amortização de Empréstimos", u""},
    {99, u"   Outras Receitas de Capital", u""},
    {100, u"DEDUÇÕES DA RECEITA (X)", u""},
    {101, u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)", u"84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"},
    {110, u"ADMINISTRAÇÃO (XII)", u""},
    {111, u"   Despesas Correntes", u""},
    {112, u"   Despesas de Capital", u""},
    {113, u"TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)", u""},
};

// Gives the one layout used both to create the file and to insert rows. The static is filled on
// the first call and returned by reference, so callers must not expect a copy of their own.
const LayoutArmazem &Campos()
{
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{armazem::Campo(QStringLiteral("SEQ"), FieldType::Integer),
                        armazem::Campo(QStringLiteral("TPEM"), FieldType::Integer),
                        armazem::Campo(QStringLiteral("NOCAT"), FieldType::String, 55),
                        armazem::Campo(QStringLiteral("CALCULO"), FieldType::String, 80)};
        // The number is padded to two digits with a zero, so k = 1 gives VALOR01 and k = 6 gives
        // VALOR06.
        for (int k = 1; k <= 6; ++k)
            c.push_back(armazem::Campo(QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0')), FieldType::Currency));
        return c;
    }();
    return campos;
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta)
{
    armazem::CriaSeFaltar(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), Campos());
    // Not limited to a new file: the table is applied on each call, and matching on SEQ keeps a
    // second run from doubling the rows.
    LINHAS_PADRAO(ds, pasta);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta)
{
    armazem::LinhasPadrao(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), [&ds] {
        // Several descriptions are longer than NOCAT: the store keeps their first 55 characters.
        for (const Linha &l : LinhasPadrao)
            INSERE_LINHA(ds, l.seq, armazem::TextoPadrao(Campos(), QStringLiteral("NOCAT"), QString::fromUtf16(l.nocat)),
                         QString::fromUtf16(l.calculo));
    });
}

void INSERE_LINHA(ClientDataSet &ds, int seq, const QString &nocat, const QString &calculo)
{
    // The number is used twice: here as the key to look for, and in the callback as the content of
    // the SEQ field. The two must stay equal, or the next seeding would not find the row again.
    armazem::InsereLinha(ds, Campos(), QStringLiteral("SEQ"), seq, [&] {
        // The callback sets four fields and leaves VALOR01 to VALOR06 out; adding them here would
        // overwrite typed figures at each seeding.
        ds.FieldByName(QStringLiteral("TPEM")).SetAsInteger(0);
        ds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        ds.FieldByName(QStringLiteral("NOCAT")).SetAsString(nocat);
        ds.FieldByName(QStringLiteral("CALCULO")).SetAsString(calculo);
    });
}

}  // namespace q582::Anexo5_PREV_Q316
