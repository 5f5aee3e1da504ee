// Annex VI's builder on the small ledger of ExercicioAnexo6.h. Hand-worked balances of
// bimester 3 (May-June 2026), own ledger, no pension link, in reais:
//
//   line  EXER_ANT       BIM_ANT (< May)  BIM_ATUAL (<= June)
//   1     1,062,000.00   982,567.89       982,567.89   341+342 less the "<2000" court debts
//   3       215,000.00   165,000.00       195,000.00   accounts 901 and 902
//   4        25,000.00    25,000.00        35,000.00   debit 313 less the contra 332301
//   5        65,000.00    25,000.00        25,000.00   31 December: 3211 (321101 and 321102);
//                                                      within the year 321101 without IE 35/36
//   2       175,000.00   165,000.00       205,000.00   3+4-5
//   6       887,000.00   817,567.89       777,567.89   1-2
//   7             0.00    12,000.00        15,000.00
//   8        82,000.00   103,000.00       103,000.00   342 at the opening / up to 30.04 / 30.06
//   9       805,000.00   726,567.89       689,567.89   6+7-8
//   10            0.00   -37,000.00      -115,432.11   c-b, c-a of line 9
//   21      500,000.00   500,000.00       520,000.55   pension entity's 343
//   22        6,000.00     6,000.00         6,000.00
//   24       80,000.00    85,000.00        85,000.00   account 903
//   26       70,000.00    70,000.00        70,000.00
//   27        3,000.00     3,000.00         3,000.00
//   30      353,000.00   348,000.00       368,000.55   ((21+22)-(24+26-27))-29
#include "rreo/anexo06/uRREO_ANX6.h"

#include "rreo/anexo06/ExercicioAnexo6.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

const char *const ColunasAnexo6Construtor[] = {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"};

// An installation gives the run its data folder, where the builder keeps its file.
class Anexo6Construtor : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(teste::CadastrosAnexo6), QStringLiteral("cadastros"));
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(teste::MovimentosAnexo6), QStringLiteral("anexo VI"));
        dm.LigaCadeiaClasse(dm.Conexao);
        estado.USA_PLANO_TCE = QStringLiteral("N");
        parametros.ANO_REF = QStringLiteral("2026");
        parametros.UF_ENTE = QStringLiteral("SP");
    }

    // Runs the builder for a bimester of 2026; its dump (see DumpAnexo.h).
    QString gera(int bimestre, int divisor)
    {
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        parametros.DIVISOR = divisor;
        TRREO_ANX6::GeraQuadro(cds, progresso, QString::number(bimestre), divisor, parametros, dm);
        return teste::DumpAnexo(cds, ColunasAnexo6Construtor, "SEQ");
    }
    // "EXER_ANT BIM_ANT BIM_ATUAL" of line `seq` of the last run.
    QString linha(int seq)
    {
        if (!cds.Locate(QStringLiteral("SEQ"), seq)) return QStringLiteral("ausente");
        QStringList v;
        for (const char *c : ColunasAnexo6Construtor) v << cds.FieldByName(c).AsCurrency().toString(2);
        return v.join(u' ');
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsNominal")};
    ProgressoNulo progresso{0};
};

}  // namespace

// Every line of both charts for bimesters 1, 3 and 6 in both units is in the golden
// files (worked out above for bimester 3); every case runs on the same dataset, which
// the caller never empties.
TEST_F(Anexo6Construtor, ComputesEveryLineOfBothChartsForBimesters1_3And6InBothUnits)
{
    for (const char *plano : {"N", "S"}) {
        estado.USA_PLANO_TCE = QString::fromLatin1(plano);
        for (const int bimestre : {1, 3, 6}) {
            for (const int divisor : {1, 1000}) {
                SCOPED_TRACE(testing::Message() << "plano " << plano << ", bimestre " << bimestre << ", R$" << divisor);
                const QString relatorio = QStringLiteral("anexo06-%1").arg(QLatin1String(plano[0] == 'N' ? "proprio" : "tce"));
                EXPECT_GOLDEN(teste::ArquivoGolden(relatorio, bimestre, divisor), gera(bimestre, divisor));
                EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("SEQ"));
                EXPECT_EQ(cds.FieldByName("BIMESTRE").AsString(), QString::number(bimestre));
                EXPECT_EQ(cds.FieldByName("UNIDADE").AsInteger(), divisor);
            }
        }
    }
    // The builder's own copy of the last run.
    ClientDataSet arquivo;
    arquivo.LoadFromFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(TRREO_ANX6::Arquivo)));
    EXPECT_EQ(arquivo.RecordCount(), cds.RecordCount());
}

// The hand-worked lines above, and the rules around them: the first bimester's column b
// is the opening balance (the privatisation receipts start from nothing), the year end
// takes every processed unpaid commitment, thousands divide each balance once.
TEST_F(Anexo6Construtor, BalancesFollowThePeriodsTheEntityRuleAndTheAccountsNature)
{
    gera(3, 1);
    const std::map<int, const char *> bimestre3 = {
        {1, "1062000.00 982567.89 982567.89"}, {3, "215000.00 165000.00 195000.00"},
        {4, "25000.00 25000.00 35000.00"},     {5, "65000.00 25000.00 25000.00"},
        {2, "175000.00 165000.00 205000.00"},  {6, "887000.00 817567.89 777567.89"},
        {7, "0.00 12000.00 15000.00"},         {8, "82000.00 103000.00 103000.00"},
        {9, "805000.00 726567.89 689567.89"},  {10, "0.00 -37000.00 -115432.11"},
        {21, "500000.00 500000.00 520000.55"}, {22, "6000.00 6000.00 6000.00"},
        {20, "506000.00 506000.00 526000.55"}, {24, "80000.00 85000.00 85000.00"},
        {26, "70000.00 70000.00 70000.00"},    {27, "3000.00 3000.00 3000.00"},
        {23, "147000.00 152000.00 152000.00"}, {30, "353000.00 348000.00 368000.55"},
    };
    for (const auto &[seq, esperado] : bimestre3) EXPECT_EQ(linha(seq), QString::fromLatin1(esperado)) << "line " << seq;

    gera(1, 1);
    EXPECT_EQ(linha(1), QStringLiteral("1062000.00 1062000.00 1062000.00"));
    EXPECT_EQ(linha(3), QStringLiteral("215000.00 215000.00 165000.00"));
    EXPECT_EQ(linha(5), QStringLiteral("65000.00 65000.00 25000.00"));
    EXPECT_EQ(linha(7), QStringLiteral("0.00 0.00 0.00"));

    // Year end: 3211 whole, the IE 36 transfer included, in its own column only; the end
    // of October is within the year.
    gera(6, 1);
    EXPECT_EQ(linha(5), QStringLiteral("65000.00 25000.00 57000.00"));

    // Thousands: each balance divided and rounded once; the result from the rounded debt.
    gera(3, 1000);
    EXPECT_EQ(linha(1), QStringLiteral("1062.00 982.57 982.57"));
    EXPECT_EQ(linha(9), QStringLiteral("805.00 726.57 689.57"));
    EXPECT_EQ(linha(10), QStringLiteral("0.00 -37.00 -115.43"));
    EXPECT_EQ(linha(21), QStringLiteral("500.00 500.00 520.00"));
}

// The pension link typed in the window moves the link's entries and bank accounts from
// the fiscal lines to the pension lines: a group alone ("003%") takes every code of it,
// a full group and code only that one; no link leaves the entity rule alone.
TEST_F(Anexo6Construtor, ThePensionLinkMovesItsEntriesBetweenTheFiscalAndThePensionLines)
{
    struct Caso {
        const char *vinculo;
        const char *linha1, *linha8, *linha3, *linha22, *linha24;
    };
    const Caso casos[] = {
        {"", "1062000.00 982567.89 982567.89", "82000.00 103000.00 103000.00", "215000.00 165000.00 195000.00",
         "6000.00 6000.00 6000.00", "80000.00 85000.00 85000.00"},
        {"003%", "1062000.00 969567.89 969567.89", "82000.00 90000.00 90000.00", "200000.00 150000.00 180000.00",
         "6000.00 19000.00 19000.00", "95000.00 100000.00 100000.00"},
        {"003300", "1062000.00 973567.89 973567.89", "82000.00 94000.00 94000.00", "200000.00 150000.00 180000.00",
         "6000.00 15000.00 15000.00", "95000.00 100000.00 100000.00"},
        // Quotes and wildcards of typed text reach the database as a value: nothing matches.
        {"0'%", "1062000.00 982567.89 982567.89", "82000.00 103000.00 103000.00", "215000.00 165000.00 195000.00",
         "6000.00 6000.00 6000.00", "80000.00 85000.00 85000.00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.vinculo);
        parametros.VINCULO_RPPS = QString::fromLatin1(caso.vinculo);
        gera(3, 1);
        EXPECT_EQ(linha(1), QString::fromLatin1(caso.linha1));
        EXPECT_EQ(linha(8), QString::fromLatin1(caso.linha8));
        EXPECT_EQ(linha(3), QString::fromLatin1(caso.linha3));
        EXPECT_EQ(linha(22), QString::fromLatin1(caso.linha22));
        EXPECT_EQ(linha(24), QString::fromLatin1(caso.linha24));
    }
}

// An entity of state RO recognises as liabilities the consolidated debt whose history
// names the year: the previous one for the opening balance.
TEST_F(Anexo6Construtor, StateROTakesTheLiabilitiesWhoseHistoryNamesTheYear)
{
    parametros.UF_ENTE = QStringLiteral("RO");
    gera(3, 1);
    EXPECT_EQ(linha(8), QStringLiteral("12000.00 8000.00 8000.00"));
    EXPECT_EQ(linha(29), QStringLiteral("0.00 0.00 0.00"));
    EXPECT_EQ(linha(1), QStringLiteral("1062000.00 982567.89 982567.89"));
}

// Deductions larger than nothing only: a negative column of line 2 prints as 0 (and the
// net debt keeps the whole debt); the pension deductions keep their sign.
TEST_F(Anexo6Construtor, NegativeFiscalDeductionsBecomeZeroButThePensionOnesDoNot)
{
    db::ScriptRunner(dm.Conexao)
        .run(QStringLiteral(
                 "INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (50, 1, '321101', '01.01.2026', 2, 0, 1000000.00);\n"
                 "INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (51, 3, '321101', '01.01.2026', 2, 0, 1000000.00);\n"),
             QStringLiteral("restos"));
    gera(3, 1);
    EXPECT_EQ(linha(2), QStringLiteral("0.00 0.00 0.00"));
    EXPECT_EQ(linha(6), QStringLiteral("1062000.00 982567.89 982567.89"));
    EXPECT_EQ(linha(23), QStringLiteral("-853000.00 -848000.00 -848000.00"));
}

// A SIGAP run in the own chart adds the two zero lines with their codes; the audit
// court's chart never has them.
TEST_F(Anexo6Construtor, ASigapRunAddsItsTwoLinesInTheOwnChartOnly)
{
    estado.MODO_SIGAP = true;
    gera(3, 1);
    EXPECT_EQ(linha(TRREO_ANX6::LinhaInvestimentosSigap), QStringLiteral("0.00 0.00 0.00"));
    EXPECT_EQ(cds.FieldByName("SIGAPLRF_RO").AsString(), QStringLiteral("106010202000000"));
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 9000);
    EXPECT_EQ(linha(TRREO_ANX6::LinhaObrigacoesSigap), QStringLiteral("0.00 0.00 0.00"));

    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(3, 1);
    EXPECT_FALSE(cds.Locate(QStringLiteral("SEQ"), TRREO_ANX6::LinhaInvestimentosSigap));
    EXPECT_FALSE(cds.Locate(QStringLiteral("SEQ"), 21));
    EXPECT_TRUE(cds.Locate(QStringLiteral("SEQ"), 20));
    EXPECT_TRUE(cds.FieldByName("SIGAPLRF_RO").AsString().isEmpty());
    EXPECT_EQ(cds.FieldByName("LINHARN").AsInteger(), 0);
}

// Three statements fill every line: the ledger, the cash book and the privatisation
// receipts, each read once with the typed link as a parameter.
TEST_F(Anexo6Construtor, OneStatementPerSourceWithTheLinkAsAParameter)
{
    parametros.VINCULO_RPPS = QStringLiteral("003%");
    GravadorConsultas gravador;
    gera(6, 1);
    ASSERT_EQ(gravador.consultas().size(), 3);
    EXPECT_TRUE(gravador.consultas().at(0).contains(QStringLiteral("FROM CONDIA ")));
    EXPECT_TRUE(gravador.consultas().at(1).contains(QStringLiteral("FROM ORDCAI")));
    EXPECT_TRUE(gravador.consultas().at(2).contains(QStringLiteral("FROM RECDIS")));
    for (const QString &sql : gravador.consultas()) {
        EXPECT_TRUE(sql.contains(QStringLiteral(":VINCULO_RPPS"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("003"))) << qPrintable(sql);
    }
}

// A chart setting the builder does not know stops the run with the value named; a
// ledger without entries gives zeros everywhere.
TEST_F(Anexo6Construtor, AnUnknownChartStopsTheRunAndAnEmptyLedgerGivesZeros)
{
    estado.USA_PLANO_TCE = QStringLiteral("X");
    try {
        gera(3, 1);
        ADD_FAILURE() << "no error";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"X\""))) << qPrintable(e.mensagem());
    }

    estado.USA_PLANO_TCE = QStringLiteral("N");
    db::ScriptRunner(dm.Conexao)
        .run(QStringLiteral("DELETE FROM CONDIA;\nDELETE FROM ORDCAI WHERE ORIGEM = 'M';\nDELETE FROM RECEIT;\n"), QStringLiteral("vazio"));
    gera(6, 1000);
    for (cds.First(); !cds.Eof(); cds.Next())
        for (const char *c : ColunasAnexo6Construtor)
            EXPECT_TRUE(cds.FieldByName(c).AsCurrency().isZero()) << cds.FieldByName("SEQ").AsInteger() << " " << c;
    EXPECT_EQ(cds.RecordCount(), 21);
}
