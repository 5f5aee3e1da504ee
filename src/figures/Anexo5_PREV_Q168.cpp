/*
 * Seeds the monthly own-pension-regime store with a fixed table of revenue and expense lines.
 * CRIA_ARQUIVO provides the file with the layout from Campos and goes on to LINHAS_PADRAO, which
 * walks the table and hands each entry to INSERE_LINHA. SEQ ties the parts together: it identifies
 * a stored row, and the CALCULO formulas name other rows by it. Seeding supplies codes,
 * descriptions and formulas but no monthly amounts, so it can be repeated over a store that
 * already holds typed figures. The dataset belongs to the caller and is the state the steps share.
 */
#include "figures/Anexo5_PREV_Q168.h"

#include "figures/ArquivoAnexo.h"
#include "platform/dataset/ClientDataSet.h"

namespace q582::Anexo5_PREV_Q168 {

namespace {

// The texts are null-terminated UTF-16 literals, because fromUtf16 is called without a length and
// reads up to the terminator. A text with no value is written as an empty literal.
struct Linha {
    int seq;
    const char16_t *norde, *codre, *recur, *nocat, *tpem, *calculo;
};

// `TIPO` stays empty.
const Linha LinhasPadrao[] = {
    {1, u"C", u"1000.00.00.00", u"00010", u"RECEITAS CORRENTES ", u"TI", u"2+7+8+9+10+11+12+18+"},
    {2, u"C", u"1210.29.00.00", u"00020", u"  Receita de Contribuições", u"VA", u"3+4+5+6+"},
    {3, u"C", u"1210.IMPAR.00", u"00021", u"    Pessoal Civil", u"VA", u""},
    {5, u"C", u"1210.29.07.00", u"00023", u"       Contribuição do Servidor Ativo Civil", u"VA", u""},
    {6, u"C", u"1210.29.09.00", u"00024", u"       Contribuição do Servidor Inativo Civil", u"VA", u""},
    {7, u"C", u"1210.29.11.00", u"00030", u"       Contribuição de Pensionista Civil", u"VA", u""},
    {8, u"C", u"1210.PAR00.00", u"00040", u"    Pessoal Militar", u"VA", u""},
    {10, u"C", u"1210.29.08.00", u"00060", u"       Contribuição do Militar Ativo", u"VA", u""},
    {11, u"C", u"1210.29.10.00", u"00070", u"       Contribuição do Militar Inativo", u"VA", u""},
    {12, u"C", u"1210.29.12.00", u"00080", u"       Contribuição de Pensionista Militar", u"VA", u"13+14+15+16+17+"},
    {13, u"C", u"1210.29.99.00", u"00081", u"    Outras Contribuições Previdenciárias", u"VA", u""},
    {14, u"C", u"1210.46.00.00", u"00082", u"    Compensação Previdenciária entre RGPS e RPPS", u"VA", u""},
    {15, u"C", u"1300.00.00.00", u"00083", u"  Receita Patrimonial", u"VA", u""},
    {16, u"C", u"1311.00.00.00", u"00085", u"    Receitas Imobiliárias", u"", u""},
    {17, u"C", u"1320.00.00.00", u"00087", u"    Receitas de Valores Mobiliários", u"VA", u""},
    {18, u"C", u"1390.00.00.00", u"00090", u"    Outras Receitas Patrimoniais", u"VA", u""},
    {19, u"C", u"1900.00.00.00", u"00100", u"  Outras Receitas Correntes", u"", u""},
    {20, u"C", u"2000.00.00.00", u"00120", u"RECEITAS DE CAPITAL ", u"TI", u"22+23+"},
    {22, u"C", u"2200.00.00.00", u"00130", u"  Alienação de Bens", u"VA", u""},
    {25, u"C", u"2500.00.00.00", u"00140", u"  Outras Receitas de Capital", u"VA", u""},
    {50, u"C", u"X000.00.00.00", u"00200", u"RECEITAS PREVIDENCIARIAS - RPPS (II)", u"TI", u""},
    {90, u"C", u"X000.00.00.00", u"00270", u"REPASSES PREVIDENCIARIOS PARA COBERTURA DE DÉFICIT (III)", u"TI", u""},
    {100, u"C", u"X000.00.00.00", u"00280", u"OUTROS APORTES AO RPPS (IV)", u"TI", u""},
    {110, u"C", u"TOTAL_RECPREV", u"00290", u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS (V)=(I+II+III+IV)", u"TI", u"1+20+50+90+100+"},
    {120, u"D", u"INTRA", u"00460", u"DESPESAS PREVIDENCIARIAS-RPPS(INTRA-ORÇ)(VII)", u"TI", u""},
    {121, u"D", u"3.0.00.00.00", u"00310", u"  Despesas Correntes", u"VA", u""},
    {122, u"D", u"4.0.00.00.00", u"00320", u"  Despesas de Capital", u"VA", u""},
    {123, u"D", u"PREVI_SOCIAL", u"00330", u"PREVIDÊNCIA SOCIAL", u"TI", u"35+40+44+"},
    {125, u"D", u"3._.90.01-03", u"00350", u"     Pessoal Civil", u"VA", u""},
    {126, u"D", u"3._.90.01.99", u"00360", u"        Aposentadorias", u"VA", u""},
    {127, u"D", u"3._.90.03.99", u"00370", u"        Pensões", u"VA", u""},
    {128, u"D", u"3._.90.05.00", u"00380", u"        Outros Benefícios Previdenciários", u"VA", u""},
    {129, u"D", u"3._.90.01-21", u"00390", u"     Pessoal Militar", u"VA", u""},
    {130, u"D", u"3._.90.01.26", u"00400", u"        Reformas", u"VA", u""},
    {131, u"D", u"3._.90.03.99", u"00410", u"        Pensões", u"VA", u""},
    {132, u"D", u"3._.90.05.00", u"00420", u"        Outros Benefícios Previdenciários", u"VA", u""},
    {133, u"D", u"3._.90.20.00", u"00430", u"  Outras Despesas Previdenciárias", u"VA", u""},
    {134, u"D", u"3._.90.20.01", u"00440", u"     Compensação Previdenciária de Aposentadorias Entre o RPPS e o RGPS", u"VA", u""},
    {135, u"D", u"3._.90.20.03", u"00450", u"     Compensação Previdenciária de Pensões entre o RPPS e o RGPS", u"VA", u""},
};

const LayoutArmazem &Campos()
{
    // Built by the lambda on the first call and shared afterwards. File creation and the
    // shortening of descriptions both read it, so they agree on the width of NOCAT.
    static const LayoutArmazem campos = [] {
        // Codes such as "1000.00.00.00" and "TOTAL_RECPREV" fill the 13 characters of CODRE
        // exactly; a longer one needs a wider field.
        LayoutArmazem c{armazem::Campo(QStringLiteral("CODRE"), FieldType::String, 13),
                        armazem::Campo(QStringLiteral("RECUR"), FieldType::String, 5),
                        armazem::Campo(QStringLiteral("NOCAT"), FieldType::String, 55)};
        // The type given here is that of SEQ. Integer is enough because this table numbers its
        // lines with whole numbers.
        armazem::AdicionaCamposMensais(c, FieldType::Integer);
        c.push_back(armazem::Campo(QStringLiteral("NORDE"), FieldType::String, 2));
        return c;
    }();
    return campos;
}

}  // namespace

void CRIA_ARQUIVO(ClientDataSet &ds, const QString &pasta)
{
    armazem::CriaSeFaltar(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), Campos());
    // Runs for an existing file too, so a description or formula changed in the table is handed to
    // the store again at the next call.
    LINHAS_PADRAO(ds, pasta);
}

void LINHAS_PADRAO(ClientDataSet &ds, const QString &pasta)
{
    armazem::LinhasPadrao(ds, armazem::Caminho(pasta, QLatin1String(Arquivo)), [&ds] {
        // Three descriptions are longer than NOCAT: the store keeps their first 55 characters.
        for (const Linha &l : LinhasPadrao)
            INSERE_LINHA(ds, QString::fromUtf16(l.norde), QString::fromUtf16(l.codre),
                         QString::fromUtf16(l.recur),
                         armazem::TextoPadrao(Campos(), QStringLiteral("NOCAT"), QString::fromUtf16(l.nocat)), l.seq,
                         {}, QString::fromUtf16(l.tpem), QString::fromUtf16(l.calculo));
    });
}

void INSERE_LINHA(ClientDataSet &ds, const QString &norde, const QString &codre,
                  const QString &recur, const QString &nocat, int seq, const QString &tipo,
                  const QString &tpem, const QString &calculo)
{
    // No monthly amount is among the arguments, which is what lets a repeated seeding leave typed
    // figures alone.
    armazem::InsereLinhaMensal(ds, Campos(), norde, codre, recur, nocat, seq, tipo, tpem, calculo);
}

}  // namespace q582::Anexo5_PREV_Q168
