// The publication text layouts, each over a tiny dataset of its own, byte for byte.
#include "anexos/CatalogoLeiautes.h"

#include "platform/ArquivoTexto.h"
#include "platform/ErroAplicacao.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

// A dataset of text fields (width 20) and floating amounts, with the given rows.
std::unique_ptr<ClientDataSet> conjunto(const QStringList &textos, const QStringList &valores,
                                        const QList<QVariantList> &linhas)
{
    auto cds = std::make_unique<ClientDataSet>();
    // Each text field takes up to 90 characters. The key or name fields come before the amounts,
    // so the rows have to list their values in that order.
    for (const QString &t : textos) cds->FieldDefs().Add(t, FieldType::String, 90);
    for (const QString &v : valores) cds->FieldDefs().Add(v, FieldType::Float);
    cds->CreateDataSet();
    // Values go in by position: a row of {"DespPesso", 1234.5} fills the first text field and then
    // the first amount.
    for (const QVariantList &l : linhas) cds->AppendRecord(l);
    return cds;
}

// Runs one annex's layout over the datasets and returns its records. The datasets are passed by
// position, in the order the layout expects. No period column is passed, so layouts that need one,
// such as RGF II, have to call EscreveRegistros themselves.
QStringList registros(const QString &anexo, const QList<ClientDataSet *> &conjuntos, QDate inicio, QDate fim,
                      const QString &tipo = {})
{
    // The name is only a label here: the records are read back from the object and nothing in
    // these tests saves it.
    ArquivoTexto texto(QStringLiteral("nao-gravado.txt"));
    EscreveRegistros(LeiauteTextoDe(anexo), texto, conjuntos, inicio, fim, tipo);
    return texto.linhas();
}

// An amount is a sign and 15 digits counting cents, 16 characters in all, so 1000.0 is written
// +000000000100000.
const QString Zero = QStringLiteral("+000000000000000");

TEST(LeiautesTexto, AnnexXIVRecordsTheGroupsAndItsFixedLine)
{
    // GRUPO decides the record. Group 1 becomes a Rec line with PREV_INICIAL and ACUMULADA only;
    // groups 3 and 4 become Des lines with four amounts, the accumulated one twice. A row of zeros
    // is still published as long as it has a key.
    auto cds = conjunto({"EXPORTAR"}, {"GRUPO", "PREV_INICIAL", "ALTERACAO", "ACUMULADA"},
                        {{"Al-Moveis", 1, 1000.0, 200.0, 400.5},
                         {"", 1, 5.0, 5.0, 5.0},  // no key: not published
                         {"Investimen", 3, 10.0, 5.0, -150.25},
                         {"Total-Apli", 4, 0.0, 0.0, 0.0}});
    const QStringList linhas = registros(QStringLiteral("RREO XIV"), {cds.get()}, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QStringList esperado{
        "14RecAl-Moveis 202612+000000000100000+000000000040050",
        "14DesInvestimen202612+000000000001000+000000000000500-000000000015025-000000000015025",
        "14DesTotal-Apli202612" + Zero + Zero + Zero + Zero,
        "14ConExe-Anteri202612 " + Zero + Zero,
    };
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(linhas.first().size(), 53);
    // The fixed line carries one blank after the period, hence 54 characters against 2 + 3 + 10 +
    // 6 + 2 × 16 = 53 for a Rec line.
    EXPECT_EQ(linhas.last().size(), 54);
    // The caller's dataset has to come back as it went in: no filter left on, and all four rows
    // still counted, the one without a key included.
    EXPECT_FALSE(cds->Filtered());
    EXPECT_EQ(cds->RecordCount(), 4);
}

TEST(LeiautesTexto, TheFirstAmountOnlyForAPeriodFromJanuaryAndKeysCutToTheirWidth)
{
    // Every amount that must not be published is nonzero or set apart, so a wrong field shows:
    // 7777.77 and 100.0 must both vanish from the second bimester.
    auto cds = conjunto({"EXPORTAR"}, {"QUADRO", "PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "ACUMULADO_ANT"},
                        {{"RecPrevABC12", 1, 0.0, 7777.77, 0.0, 12.0, 0.0}, {"Despesa", 2, 100.0, 150.0, 30.0, 45.0, 0.0}});
    // The second bimester: A1 is zero whatever PREV_ATUAL holds; a 12-character key keeps 10.
    EXPECT_EQ(registros(QStringLiteral("RREO V"), {cds.get()}, QDate(2026, 3, 1), QDate(2026, 4, 30)),
              (QStringList{"05RecRecPrevABC202604" + Zero + "+000000000001200     ",
                           "05DesDespesa   202604" + Zero + "+000000000015000+000000000003000+000000000004500"}));
    // The first bimester writes it.
    EXPECT_TRUE(registros(QStringLiteral("RREO V"), {cds.get()}, QDate(2026, 1, 1), QDate(2026, 2, 28))
                    .first()
                    .startsWith(QStringLiteral("05RecRecPrevABC202602+000000000777777")));
}

TEST(LeiautesTexto, UpdateAmountsAreTheDifferenceInXAndXIAndTheFixedLineOfX)
{
    // The second amount is PREV_ATUAL less PREV_INICIAL: 80 − 100 = −20, written -000000000002000.
    auto cds = conjunto({"EXPORTAR"}, {"QUADRO", "PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO"},
                        {{"DesMDE", 6, 100.0, 80.0, 10.0, 20.0}});
    EXPECT_EQ(registros(QStringLiteral("RREO X"), {cds.get()}, QDate(2026, 1, 1), QDate(2026, 2, 28)),
              (QStringList{"10DesDesMDE    202602+000000000010000-000000000002000+000000000001000+000000000002000",
                           "10ConSDFINFUNDE202602" + Zero + Zero + Zero}));
}

TEST(LeiautesTexto, IXHasNoYearAndEndsAt140)
{
    // The amounts run from 1 to 8, so the last one written, 8.0, tells which field closes the
    // record. The key LEG01X keeps five characters, and the row with no key is dropped although
    // its amounts are not zero.
    auto cds = conjunto({"EXPORTAR"}, {"RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_ANT"},
                        {{"LEG01X", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}, {"", 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0}});
    const QStringList linhas = registros(QStringLiteral("RREO IX"), {cds.get()}, QDate(2026, 5, 1), QDate(2026, 6, 30));
    ASSERT_EQ(linhas.size(), 1);
    // 2 for the annex, 3 for "win", 2 for the month, 5 for the key and 8 × 16 for the amounts make
    // 140.
    EXPECT_EQ(linhas.first().size(), 140);
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("09win06LEG01+000000000000100+000000000000200")));
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("+000000000000800")));
}

TEST(LeiautesTexto, RgfIRecordsItsKindAndRgfVItsGroups)
{
    // The kind passed in, DCA, stands where other layouts write Rec or Des, and TOTAL fills the
    // second of three amounts.
    auto pessoal = conjunto({"EXPORTAR"}, {"TOTAL"}, {{"DespPesso", 1234.5}});
    EXPECT_EQ(registros(QStringLiteral("RGF I"), {pessoal.get()}, QDate(2026, 1, 1), QDate(2026, 8, 31), QStringLiteral("DCA")),
              QStringList{"01DCADespPesso 202608" + Zero + "+000000000123450" + Zero});

    // Group 01 and code 1001 join into 011001, written twice, 10 and then 15 wide. LIQUIDO does
    // not appear in the record. Unlike RREO XIV, a row whose amounts are all zero is left out.
    auto caixa = conjunto({"VINCULADO", "VINGRUPO", "VINCODIGO", "VINCODIGONOME"}, {"CAIXA", "OBRIGACOES", "LIQUIDO"},
                          {{"A", "01", "1001", "SAUDE", 10.0, 2.0, 8.0},
                           {"B", "02", "2002", "LIVRE", 0.0, 0.0, 0.0},  // nothing to show
                           {"C", "03", "3003", "RPPS", 5.0, 0.0, 5.0}});
    const QStringList linhas = registros(QStringLiteral("RGF V"), {caixa.get()}, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0), "05   RecVincDis     202612+000000000001000+000000000000200011001    011001         " +
                                QStringLiteral("SAUDE").leftJustified(80));
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("05   RecDisRPPS     202612")));
    EXPECT_EQ(linhas.at(1).size(), 163);
}

// RGF II and III hold balances at the end of each period: A3 is the chosen period's own
// column (their sum would count a stock once per period), A1 the opening only from January.
TEST(LeiautesTexto, RgfIIAndIIIWriteThePeriodsBalanceAndAMissingDatasetOrColumnIsAnError)
{
    // The two datasets name their opening and period columns differently, so each needs its own
    // lookup. The balances 1, 2 and 3 differ from their sum, 6, which would expose a total taken
    // by mistake.
    auto dcl = conjunto({"EXPORTAR", "NOME"}, {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"},
                        {{"DivCons", "DIVIDA", 50.0, 1.0, 2.0, 3.0}});
    auto prev = conjunto({"EXPORTAR"}, {"EXERC_ANT", "QUAD1", "QUAD2", "QUAD3"}, {{"DivPrev", 70.0, 10.0, 40.0, 90.0}});
    struct Caso {
        QDate inicio, fim;
        int coluna;
        QString a1Dcl, a3Dcl, a1Prev, a3Prev;
    };
    // The last case spans the whole year but asks for column 2: the balance follows the column
    // passed, not the dates, while the opening depends on the period starting in January.
    const std::vector<Caso> casos = {
        {QDate(2026, 1, 1), QDate(2026, 4, 30), 1, "+000000000005000", "+000000000000100", "+000000000007000", "+000000000001000"},
        {QDate(2026, 5, 1), QDate(2026, 8, 31), 2, Zero, "+000000000000200", Zero, "+000000000004000"},
        {QDate(2026, 9, 1), QDate(2026, 12, 31), 3, Zero, "+000000000000300", Zero, "+000000000009000"},
        {QDate(2026, 1, 1), QDate(2026, 12, 31), 2, "+000000000005000", "+000000000000200", "+000000000007000", "+000000000004000"},
    };
    for (const Caso &c : casos) {
        ArquivoTexto texto(QStringLiteral("nao-gravado.txt"));
        EscreveRegistros(LeiauteTextoDe(u"RGF II"), texto, {dcl.get(), prev.get()}, c.inicio, c.fim, {}, c.coluna);
        const QString ano = c.fim.toString(QStringLiteral("yyyyMM"));
        EXPECT_EQ(texto.linhas(), (QStringList{"02ConDivCons   " + ano + c.a1Dcl + Zero + c.a3Dcl + Zero,
                                               "02ConDivPrev   " + ano + c.a1Prev + Zero + c.a3Prev + Zero}))
            << c.coluna;
        // RGF III reads the same debt dataset, but its record has three amounts, then the name
        // padded to 80 and ten blanks.
        ArquivoTexto garantias(QStringLiteral("nao-gravado.txt"));
        EscreveRegistros(LeiauteTextoDe(u"RGF III"), garantias, {dcl.get()}, c.inicio, c.fim, {}, c.coluna);
        EXPECT_EQ(garantias.linhas(), QStringList{"03ConDivCons   " + ano + c.a1Dcl + Zero + c.a3Dcl +
                                                  QStringLiteral("DIVIDA").leftJustified(80) + QString(10, u' ')});
    }
    // RGF II needs both datasets; with the pension one absent it has to throw, not publish the
    // debt alone.
    ArquivoTexto texto(QStringLiteral("nao-gravado.txt"));
    EXPECT_THROW(EscreveRegistros(LeiauteTextoDe(u"RGF II"), texto, {dcl.get()}, QDate(2026, 5, 1), QDate(2026, 8, 31), {}, 2),
                 ErroAplicacao);
    // No period column: refused before a line is written.
    ArquivoTexto semColuna(QStringLiteral("nao-gravado.txt"));
    EXPECT_THROW(EscreveRegistros(LeiauteTextoDe(u"RGF II"), semColuna, {dcl.get(), prev.get()}, QDate(2026, 5, 1),
                                  QDate(2026, 8, 31)),
                 ErroAplicacao);
    EXPECT_TRUE(semColuna.linhas().isEmpty());
    // Neither the runs that succeed nor those that throw may leave a filter on the dataset.
    EXPECT_FALSE(dcl->Filtered());
}

}  // namespace
