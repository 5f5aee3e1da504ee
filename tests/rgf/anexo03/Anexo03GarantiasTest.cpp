// Annex III's line table and ledger figures on the small ledger of ExercicioRGF.h.
// Hand-worked balances, own chart, in reais (EXER_ANT = the entries of 1 January, each
// column the balance at its period's end):
//
//   line  EXER_ANT    Q1 (30.04)  Q2 (31.08)  Q3 (31.12)
//   5     100,000.00  100,000.00  120,000.00  120,000.00   3832
//   6           0.00        0.00        0.00    5,000.00   3841
//   4     100,000.00  100,000.00  120,000.00  125,000.00   5 + 6
//   15     40,000.00   30,000.00   30,000.00   30,000.00   3742 (a debit on 20.03)
//   14     = line 15
// With the revenue line 8 at 1,000,000.00 in every column: 7 = 1 + 4, 9 = 10.00, 10.00,
// 12.00, 12.50 %; 17 = 11 + 14.
#include "rgf/anexo03/GarantiasAnx03.h"

#include "rgf/TesteRGF.h"
#include "platform/ErroAplicacao.h"
#include "shell/Caminhos.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const QStringList ColunasAnexo03Garantias = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                             QStringLiteral("QUADR3")};

class Anexo03Garantias : public teste::TesteRGF {
protected:
    // The table is tied to its file, which goes with the installation: written before.
    void TearDown() override
    {
        cdsDGC.Close();
        cdsDGC.SetFileName({});
        TesteRGF::TearDown();
    }
    QString arquivo() const
    {
        return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(GarantiasAnx03::Arquivo));
    }
    // A showing of the window (the table afresh) and a run for the period.
    void gera(const QString &tipo, int numero, int divisor = 1)
    {
        GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, arquivo(), tipo, false);
        periodo(tipo, numero);
        parametros.DIVISOR = divisor;
        GarantiasAnx03::Gera_Despesa(cdsDGC, tipo, numero, parametros, dm);
    }
    QString dgc(int seq) { return linha(cdsDGC, seq, ColunasAnexo03Garantias, QStringLiteral("SEQ")); }
    // The revenue line as the shared routine leaves it.
    void rcl(int valor)
    {
        ASSERT_TRUE(cdsDGC.Locate(QStringLiteral("SEQ"), GarantiasAnx03::LinhaRCL));
        cdsDGC.Edit();
        for (const QString &c : ColunasAnexo03Garantias) cdsDGC.FieldByName(c).SetAsCurrency(Currency(valor));
        cdsDGC.Post();
    }

    ClientDataSet cdsDGC{QStringLiteral("cdsDGC")};
};

}  // namespace

// Every column up to the chosen period is a balance, all computed in one run; the totals
// follow their captions and the percentage the revenue line.
TEST_F(Anexo03Garantias, BalancesUpToEachPeriodAndTheTotalsOfTheirCaptions)
{
    gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(dgc(5), QStringLiteral("100000.00 100000.00 120000.00 120000.00"));
    EXPECT_EQ(dgc(6), QStringLiteral("0.00 0.00 0.00 5000.00"));
    EXPECT_EQ(dgc(4), QStringLiteral("100000.00 100000.00 120000.00 125000.00"));
    EXPECT_EQ(dgc(15), QStringLiteral("40000.00 30000.00 30000.00 30000.00"));
    EXPECT_EQ(dgc(14), QStringLiteral("40000.00 30000.00 30000.00 30000.00"));
    rcl(1000000);
    GarantiasAnx03::Totaliza(cdsDGC);
    EXPECT_EQ(dgc(1), QStringLiteral("0.00 0.00 0.00 0.00"));
    EXPECT_EQ(dgc(7), QStringLiteral("100000.00 100000.00 120000.00 125000.00"));
    EXPECT_EQ(dgc(9), QStringLiteral("10.00 10.00 12.00 12.50"));
    EXPECT_EQ(dgc(17), QStringLiteral("40000.00 30000.00 30000.00 30000.00"));
    // No revenue: no percentage.
    rcl(0);
    GarantiasAnx03::Totaliza(cdsDGC);
    EXPECT_EQ(dgc(9), QStringLiteral("0.00 0.00 0.00 0.00"));

    // The second quadrimester computes its own and the first's columns, not the third's.
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(dgc(4), QStringLiteral("100000.00 100000.00 120000.00 0.00"));
    // Semesters: QUADR1 up to June, QUADR2 up to December.
    gera(QStringLiteral("S"), 2, 1000);
    EXPECT_EQ(dgc(4), QStringLiteral("100.00 120.00 125.00 0.00"));
    EXPECT_EQ(cdsDGC.FieldByName("TIPOGERACAO").AsString(), QStringLiteral("S"));
}

// The audit court's chart reads lines 5 and 15 from its ledger and line 6 still from the
// module's own; the chosen entity limits every sum; 2004 fills nothing.
TEST_F(Anexo03Garantias, ChartEntityAndYearRules)
{
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(dgc(5), QStringLiteral("50000.00 50000.00 50000.00 50000.00"));
    EXPECT_EQ(dgc(6), QStringLiteral("0.00 0.00 0.00 5000.00"));
    EXPECT_EQ(dgc(15), QStringLiteral("0.00 7000.00 7000.00 7000.00"));

    estado.USA_PLANO_TCE = QStringLiteral("N");
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(dgc(4), QStringLiteral("0.00 0.00 0.00 0.00"));
    EXPECT_EQ(dgc(15), QStringLiteral("0.00 0.00 0.00 0.00"));

    estado.EMPRESA_CAMARA.clear();
    parametros.ANO_REF = QStringLiteral("2004");
    gera(QStringLiteral("Q"), 3);
    for (const int seq : {4, 5, 6, 14, 15}) EXPECT_EQ(dgc(seq), QStringLiteral("0.00 0.00 0.00 0.00")) << seq;
}

// A database error inside the ledger figures stops the run with the error, which names
// the table (nothing is printed as zeros).
TEST_F(Anexo03Garantias, ALedgerErrorStopsTheRunNamingTheTable)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral("DROP TABLE CONDIA_TCE;\n"), QStringLiteral("sem tabela"));
    estado.USA_PLANO_TCE = QStringLiteral("S");
    GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, arquivo(), QStringLiteral("Q"), false);
    periodo(QStringLiteral("Q"), 1);
    try {
        GarantiasAnx03::Gera_Despesa(cdsDGC, QStringLiteral("Q"), 1, parametros, dm);
        ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("CONDIA_TCE"))) << e.what();
    }
}

// The table file: the fixed lines (line 13 only in a SIGAP run or for state PR) with the
// record's fields in order, round-tripped through the data packet; the MS copy likewise.
TEST_F(Anexo03Garantias, TheTableAndItsMSCopyRoundTrip)
{
    for (const bool comLinha13 : {false, true}) {
        GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, arquivo(), QStringLiteral("Q"), comLinha13);
        ClientDataSet lido;
        lido.LoadFromFile(arquivo());
        EXPECT_EQ(lido.RecordCount(), comLinha13 ? 17 : 16);
        QStringList campos;
        for (const FieldDef &d : lido.FieldDefs()) campos << d.name;
        EXPECT_EQ(campos.join(u','), QStringLiteral("NATU,GRUPO,SEQ,NOME,EXPORTAR,EXER_ANT,QUADR1,QUADR2,QUADR3,LINHAMA,"
                                                    "SIGAPLRF_RO,TIPOGERACAO"));
        ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 14));
        EXPECT_EQ(lido.FieldByName("NOME").AsString(), QStringLiteral("INTERTAS ( VI )"));
        EXPECT_EQ(lido.FieldByName("SIGAPLRF_RO").AsString(), QStringLiteral("203020200000000"));
        EXPECT_EQ(lido.FieldByName("TIPOGERACAO").AsString(), QStringLiteral("Q"));
    }
    periodo(QStringLiteral("Q"), 2);
    GarantiasAnx03::Gera_Despesa(cdsDGC, QStringLiteral("Q"), 2, parametros, dm);
    GarantiasAnx03::GravaCopiaMS(cdsDGC);
    ClientDataSet ms;
    ms.LoadFromFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(GarantiasAnx03::ArquivoMS)));
    ms.SetIndexFieldNames(QStringLiteral("SEQ"));
    EXPECT_EQ(linha(ms, 5, ColunasAnexo03Garantias, QStringLiteral("SEQ")), QStringLiteral("100000.00 100000.00 120000.00 0.00"));
    // Closing the table writes the run's figures back to its file.
    cdsDGC.Close();
    ClientDataSet tabela;
    tabela.LoadFromFile(arquivo());
    tabela.SetIndexFieldNames(QStringLiteral("SEQ"));
    EXPECT_EQ(linha(tabela, 15, ColunasAnexo03Garantias, QStringLiteral("SEQ")), QStringLiteral("40000.00 30000.00 30000.00 0.00"));
}
