/*
 * Seeds the monthly primary-result store and keeps track of the unit in which its fiscal goal was
 * saved. CRIA_ARQUIVO leads to LINHAS_PADRAO, which feeds the table to INSERE_LINHA, where rows
 * are matched on SEQ. The goal is an ordinary row of the same store, and its VALOR24 carries a
 * mark instead of a monthly figure. MarcaMetaEmReais writes that mark, MetaSemUnidade tests for
 * it, and MensagemMetaSemUnidade words the warning for a goal that lacks it.
 */
#include "figures/Anexo7_RP_Q457.h"

#include "figures/ArquivoAnexo.h"
#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDir>

namespace q582::Anexo7_RP_Q457 {

namespace {

struct Linha {
    double seq;
    const char16_t *norde, *recur, *nocat, *tpem, *calculo;
};

// `CODRE` and `TIPO` stay empty. The goal line's description is longer than its field
// and keeps its first 60 characters.
const Linha LinhasPadrao[] = {
    {1, u"C", u"00010", u"RECEITAS FISCAIS CORRENTES ( I )", u"TI", u"2+8+11+14+18+"},
    {2, u"C", u"00020", u" RECEITA TRIBUTÁRIA", u"", u"3+4+5+6+7+"},
    {3, u"C", u"00021", u"   IPTU", u"", u""},
    {4, u"C", u"00022", u"   ISS", u"", u""},
    {5, u"C", u"00023", u"   ITBI", u"", u""},
    {6, u"C", u"00025", u"   IRRF", u"", u""},
    {7, u"C", u"00026", u"   Outras Receitas Tributárias", u"", u""},
    {8, u"C", u"00030", u" RECEITA DE CONTRIBUIÇÃO", u"", u"9+10+"},
    {9, u"C", u"00040", u"   Receita Previdenciária", u"", u""},
    {10, u"C", u"00050", u"   Outras Contribuições", u"", u""},
    {11, u"C", u"00060", u" RECEITA PATRIMONIAL LÍQUIDA", u"", u"12+13-"},
    {12, u"C", u"00070", u"   Receita Patrimonial", u"", u""},
    {13, u"C", u"00080", u"   ( - ) Aplicações Financeiras", u"", u""},
    {14, u"C", u"00090", u" TRANSFERÊNCIAS CORRENTES", u"", u"15+16+16.1+17+"},
    {15, u"C", u"00091", u"   FPM", u"", u""},
    {16, u"C", u"00092", u"   ICMS", u"", u""},
    {16.1, u"C", u"00093", u"   Convênios", u"", u""},
    {17, u"C", u"00094", u"   Outras Transferências Correntes", u"", u""},
    {18, u"C", u"00100", u" DEMAIS RECEITAS CORRENTES", u"", u"19+20+"},
    {19, u"C", u"00110", u"   Dívida Ativa", u"", u""},
    {20, u"C", u"00120", u"   Diversas Receitas Correntes", u"", u""},
    {21, u"C", u"00130", u"RECEITAS DE CAPITAL ( II )", u"", u"22+23+24+25+26+27+28+"},
    {22, u"C", u"00150", u"   Operações de Crédito ( III )", u"", u""},
    {23, u"C", u"00160", u"   Amortização de Empréstimos ( IV )", u"", u""},
    {24, u"C", u"00170", u"   Alienação de Ativos ( V )", u"", u""},
    {25, u"C", u"00180", u"   Transferências de Capital", u"", u""},
    {26, u"C", u"00190", u"     Convênios", u"", u""},
    {27, u"C", u"00200", u"     Outras Transferências de Capital", u"", u""},
    {28, u"C", u"00210", u"   Outras Receitas de Capital", u"", u""},
    {30, u"C", u"00215", u"RECEITAS FISCAIS DE CAPITAL ( VI )=(II - III - IV - V)", u"TI", u"21+22-23-24-"},
    {40, u"C", u"00220", u"RECEITAS FISCAIS LÍQUIDAS ( VII ) = (I + VI)", u"TI", u"1+30+"},
    {50, u"D", u"00010", u"DESPESAS CORRENTES ( VIII )", u"", u"51+52+53+"},
    {51, u"D", u"00030", u"  Pessoal e Encargos Sociais", u"", u""},
    {52, u"D", u"00040", u"  Juros e Encargos da Dívida ( IX )", u"", u""},
    {53, u"D", u"00050", u"  Outras Despesas Correntes", u"", u""},
    {54, u"D", u"00060", u" DESPESAS FISCAIS CORRENTES ( X ) = (VIII- IX)", u"TI", u"50+52-"},
    {55, u"D", u"00070", u" DESPESAS DE CAPITAL ( XI )", u"", u"56+57+61+"},
    {56, u"D", u"00080", u"   Investimentos", u"", u""},
    {57, u"D", u"00090", u"   Inversões Financeiras", u"", u"58+59+60+"},
    {58, u"D", u"00110", u"       Concessão de Empréstimos ( XII )", u"", u""},
    {59, u"D", u"00120", u"       Aquisição Tít Capital já integrali ( XIII )", u"", u""},
    {60, u"D", u"00122", u"       Demais Inversões Financeiras", u"", u""},
    {61, u"D", u"00123", u"   Amortização da Dívida ( XIV )", u"", u""},
    {62, u"D", u"00125", u" DESPESAS  FISCAIS DE CAPITAL (XV)=(XI-XII-XIII-XIV)", u"TI", u"55+58-59-61-"},
    {63, u"D", u"00130", u" RESERVA DE CONTINGÊNCIA ( XVI )", u"", u""},
    {70, u"D", u"00133", u"DESPESAS FISCAIS LÍQUIDAS ( XVII )= (X+XV+XVI)", u"TI", u"54+62+63+"},
    {80, u"D", u"00134", u"RESULTADO PRIMÁRIO ( VII - XVII)", u"TI", u"40+70-"},
    {90, u"D", u"00140", u"SALDO DE EXERCÍCIOS ANTERIORES (XVIII)", u"", u""},
    {100, u"M", u"00150", u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERC. DE REFERÊNCIA", u"", u""},
};

const LayoutArmazem &Campos()
{
    // Filled once, on the first call, and shared by file creation, row insertion and the
    // shortening of NOCAT, which therefore work with the same widths.
    static const LayoutArmazem campos = [] {
        LayoutArmazem c{armazem::Campo(QStringLiteral("CODRE"), FieldType::String, 13),
                        armazem::Campo(QStringLiteral("RECUR"), FieldType::String, 5),
                        armazem::Campo(QStringLiteral("NOCAT"), FieldType::String, 60)};
        // SEQ has to be Float here; an Integer field could not hold 16.1 apart from 16.
        armazem::AdicionaCamposMensais(c, FieldType::Float);
        c.push_back(armazem::Campo(QStringLiteral("NORDE"), FieldType::String, 3));
        return c;
    }();
    return campos;
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta)
{
    armazem::CriaSeFaltar(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), Campos());
    // Also reached when the file exists, so the rows get the current texts and formulas again;
    // INSERE_LINHA passes no amounts, and the saved goal is not among what it writes.
    LINHAS_PADRAO(ds, pasta);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta)
{
    armazem::LinhasPadrao(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), [&ds] {
        // The goal line's description is longer than the store's NOCAT: the store keeps
        // its first 60 characters (the goal window shows the whole text in its memo).
        for (const Linha &l : LinhasPadrao)
            INSERE_LINHA(ds, QString::fromUtf16(l.norde), {}, QString::fromUtf16(l.recur),
                         armazem::TextoPadrao(Campos(), QStringLiteral("NOCAT"), QString::fromUtf16(l.nocat)), l.seq,
                         {}, QString::fromUtf16(l.tpem), QString::fromUtf16(l.calculo));
    });
}

void INSERE_LINHA(ClientDataSet &ds, const QString &norde, const QString &codre,
                  const QString &recur, const QString &nocat, double seq, const QString &tipo,
                  const QString &tpem, const QString &calculo)
{
    // A filter left on by a window could hide the row with this SEQ, and the key search would then
    // add a second one. The filter is cleared as well as switched off and is not put back, so a
    // caller that needs it must set it again afterwards.
    ds.SetFilter({});
    ds.SetFiltered(false);
    armazem::InsereLinhaMensal(ds, Campos(), norde, codre, recur, nocat, seq, tipo, tpem, calculo);
}

// True when the current row holds a goal whose unit is unknown. The dataset must already stand on
// the goal line, as no search is made here.
bool MetaSemUnidade(ClientDataSet &linhaMeta)
{
    // FindField is used because a missing field is a valid answer here. A goal that is absent,
    // null or zero returns false: there is no amount whose unit could matter.
    const Field *meta = linhaMeta.FindField(QStringLiteral("VALOR01"));
    if (!meta || meta->IsNull() || meta->AsCurrency().isZero()) return false;
    const Field *marca = linhaMeta.FindField(QStringLiteral("VALOR24"));
    // Only an exact match with the mark counts as reais. A goal of 500 with VALOR24 null, or
    // holding some other amount, gives true; once the mark is written the same row gives false.
    return !marca || marca->IsNull() || marca->AsCurrency() != Currency(MarcaReais);
}

// Call it together with storing a goal in reais, since the mark vouches for the amount in VALOR01.
// It neither opens the row for editing nor posts it; both are up to the caller.
void MarcaMetaEmReais(ClientDataSet &linhaMeta)
{
    linhaMeta.FieldByName(QStringLiteral("VALOR24")).SetAsCurrency(Currency(MarcaReais));
}

// Returns the text only. It tells the user that the goal will not be used, so the caller that
// shows it must also leave the goal out of the calculation.
QString MensagemMetaSemUnidade(const QString &arquivo)
{
    // The path takes the place of %1 and is shown with the platform's own separators, for example
    // backslashes on Windows.
    return QStringLiteral(u"A meta de resultado primário gravada em %1 não informa a unidade: um programa anterior "
                          u"a guardava na unidade escolhida ao confirmá-la (reais ou milhares de reais). Ela não "
                          u"será usada; informe a meta novamente em \"Parâmetros\" do Anexo VII.")
        .arg(QDir::toNativeSeparators(arquivo));
}

}  // namespace q582::Anexo7_RP_Q457
