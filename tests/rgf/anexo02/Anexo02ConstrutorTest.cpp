// Annex II's builders on the small ledger of ExercicioRGF.h. Hand-worked balances of the
// second quadrimester run (columns EXER_ANT, QUADR1 = 30 April, QUADR2 = 31 August,
// QUADR3 not computed), own chart, pension link "101%", in reais:
//
//   row  EXER_ANT      QUADR1        QUADR2
//   6       80,000.00     80,000.00     80,000.00   3424 without the "<2000" court debts
//   21     420,000.00    270,000.00    270,000.00   311 of the executive and the chamber
//   22      45,000.00     45,000.00     45,000.00   313 debit less its contra 332301 (mixed: "D")
//   23     340,000.00     25,000.00     25,000.00   3211 at 31 December (321102's 300,000.00 too),
//                                                   321101 within the year
//   20     125,000.00    290,000.00    290,000.00   21+22-23
//   93      60,000.00     60,000.00     66,000.00   342101 less the link's 9,000.00
//   95      10,000.00     10,000.00     10,000.00   342102 less the chamber's, on its bank account
//   90      70,000.00     70,000.00     76,000.00
//   100  1,030,000.00    930,000.00  1,230,000.00   3411 and 3422
//   1    1,180,000.00  1,080,000.00  1,386,000.00   2+3+6+7
//   30   1,055,000.00    790,000.00  1,096,000.00   1-20
//   110     20,000.00     20,000.00     20,000.00   120+130+170 (no rows 180, 190 in SP)
//
// Pension table of the same run (EXER_ANT, BIM_ANT < May, BIM_ATUAL <= August):
//   2  500,000.00 500,000.00 520,000.55   343 of the pension entity
//   3    6,000.00  15,000.00  15,000.00   342101 of the entity, and the link's 9,000.00
//   5   95,000.00 100,000.00 100,000.00   cash book: accounts 903 and 902 (the link)
//   7   70,000.00  70,000.00  70,000.00;  8  3,000.00 (321101 without IE 35, 36)
//   4  162,000.00 167,000.00 167,000.00;  1  506,000.00 515,000.00 535,000.55
//   10 344,000.00 348,000.00 368,000.55
#include "rgf/anexo02/ArquivosAnx02.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"

#include "rgf/TesteRGF.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "rreo/DumpAnexo.h"
#include "shell/Caminhos.h"
#include "shell/SomasDaExecucao.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"
#include "platform/ErroAplicacao.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace q582;

namespace {

const QStringList ColunasAnexo02Construtor = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                             QStringLiteral("QUADR3")};
const QStringList ColunasPR = {QStringLiteral("EXER_ANT"), QStringLiteral("BIM_ANT"), QStringLiteral("BIM_ATUAL")};

class Anexo02Construtor : public teste::TesteRGF {
protected:
    void SetUp() override
    {
        TesteRGF::SetUp();
        parametros.VINCULO_RPPS = QStringLiteral("101%");
    }
    TRGF_ANX2::Totais gera(const QString &tipo, int numero, int divisor = 1)
    {
        periodo(tipo, numero);
        parametros.DIVISOR = divisor;
        return TRGF_ANX2::GeraQuadro(cdsDCL, progresso, tipo, divisor, numero, parametros, dm);
    }
    void geraPR(const QString &tipo, int numero)
    {
        periodo(tipo, numero);
        TRGF_ANX2_PR::GeraQuadro(cdsPREV, progresso, tipo, parametros, dm);
    }
    QString dcl(int ordem) { return linha(cdsDCL, ordem, ColunasAnexo02Construtor, QStringLiteral("ORDEM")); }
    QString prev(int seq) { return linha(cdsPREV, seq, ColunasPR, QStringLiteral("SEQ")); }

    ClientDataSet cdsDCL{QStringLiteral("cdsDCL")};
    ClientDataSet cdsPREV{QStringLiteral("cdsPREV")};
};

}  // namespace

// The hand-worked rows above, then the year end: only its own column (31 December) takes
// '3211%' like the previous close, the deductions turn negative there, row 20 shows 0 and
// row 130 the shortfall, which row 110 totals.
TEST_F(Anexo02Construtor, MainTableBalancesUpToEachPeriodWithClampedDeductions)
{
    gera(QStringLiteral("Q"), 2);
    const std::map<int, const char *> q2 = {
        {6, "80000.00 80000.00 80000.00 0.00"},        {21, "420000.00 270000.00 270000.00 0.00"},
        {22, "45000.00 45000.00 45000.00 0.00"},       {23, "340000.00 25000.00 25000.00 0.00"},
        {20, "125000.00 290000.00 290000.00 0.00"},    {93, "60000.00 60000.00 66000.00 0.00"},
        {94, "0.00 0.00 0.00 0.00"},                   {95, "10000.00 10000.00 10000.00 0.00"},
        {90, "70000.00 70000.00 76000.00 0.00"},       {100, "1030000.00 930000.00 1230000.00 0.00"},
        {4, "1100000.00 1000000.00 1306000.00 0.00"},  {1, "1180000.00 1080000.00 1386000.00 0.00"},
        {30, "1055000.00 790000.00 1096000.00 0.00"},   {120, "20000.00 20000.00 20000.00 0.00"},
        {130, "0.00 0.00 0.00 0.00"},                  {110, "20000.00 20000.00 20000.00 0.00"},
    };
    for (const auto &[ordem, esperado] : q2) EXPECT_EQ(dcl(ordem), QString::fromLatin1(esperado)) << "row " << ordem;
    EXPECT_EQ(cdsDCL.FieldByName("TIPOGERACAO").AsString(), QStringLiteral("Q"));
    EXPECT_EQ(cdsDCL.FieldByName("SEMESTRE").AsInteger(), 2);

    const auto deducoes = gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(dcl(23), QStringLiteral("340000.00 25000.00 25000.00 332000.00"));
    EXPECT_EQ(deducoes.DEDUCOES_II[3].toString(2), QStringLiteral("-217000.00"));
    EXPECT_EQ(dcl(20), QStringLiteral("125000.00 290000.00 290000.00 0.00"));
    EXPECT_EQ(dcl(130), QStringLiteral("0.00 0.00 0.00 217000.00"));
    EXPECT_EQ(dcl(30), QStringLiteral("1055000.00 790000.00 1096000.00 1441000.00"));
    EXPECT_EQ(dcl(110), QStringLiteral("20000.00 20000.00 20000.00 237000.00"));

    // Thousands: each balance divided and rounded once, the totals over the rounded rows.
    gera(QStringLiteral("S"), 2, 1000);
    EXPECT_EQ(dcl(1), QStringLiteral("1180.00 1386.00 1441.00 0.00"));
    EXPECT_EQ(cdsDCL.FieldByName("UNIDADE").AsInteger(), 1000);
}

// The consolidated debt takes every account of 341 and 342 but the court debts before
// 2000: the internal contractual debt (row 4), the external credit operations (row 5, as
// the detail's row 98) and what no other row names (row 7: a 3423 debt booked here), so
// that row 1 is the debt RREO annex VI prints at the same date. Q3, hand-worked:
//   row  EXER_ANT      QUADR1        QUADR2        QUADR3
//   4  1,100,000.00  1,000,000.00  1,306,000.00  1,311,000.00   85+90+100 (342201's October 5,000.00)
//   5          0.00          0.00          0.00     50,000.00   341201 of 20.09
//   7          0.00     12,000.00     12,000.00     12,000.00   342301 of 05.04
//   1  1,180,000.00  1,092,000.00  1,398,000.00  1,453,000.00   2+3+6+7
TEST_F(Anexo02Construtor, TheConsolidatedDebtHoldsEveryDebtAccountAsAnnexVIDoes)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(
        "INSERT INTO CONPLA (BALCO, TITCO, D_C, TIPO) VALUES ('342301', 'OUTRAS DIVIDAS', 'C', 'A');\n"
        "INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) "
        "VALUES (100, 1, '342301', '05.04.2026', 10, 0, 12000.00, 'Outra divida');\n"));
    gera(QStringLiteral("Q"), 3);
    const std::map<int, const char *> q3 = {
        {4, "1100000.00 1000000.00 1306000.00 1311000.00"}, {98, "0.00 0.00 0.00 50000.00"},
        {5, "0.00 0.00 0.00 50000.00"},                     {3, "1100000.00 1000000.00 1306000.00 1361000.00"},
        {7, "0.00 12000.00 12000.00 12000.00"},             {2, "0.00 0.00 0.00 0.00"},
        {1, "1180000.00 1092000.00 1398000.00 1453000.00"},
    };
    for (const auto &[ordem, esperado] : q3) EXPECT_EQ(dcl(ordem), QString::fromLatin1(esperado)) << "row " << ordem;
    // The detail of the contractual debt adds up to the contractual debt.
    EXPECT_EQ(dcl(80), dcl(3));

    // Annex VI at the end of bimesters 2, 4 and 6 of the same ledger reads the same debt.
    // The chamber's FGTS account doubles as its ordinary bank account: both leave its
    // balance (1,000.00 from 5 February) out of the debt.
    ClientDataSet cdsVI{QStringLiteral("cdsNominal")};
    for (const int quadrimestre : {1, 2, 3}) {
        const int bimestre = 2 * quadrimestre;
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        TRREO_ANX6::GeraQuadro(cdsVI, progresso, QString::number(bimestre), 1, parametros, dm);
        ASSERT_TRUE(cdsVI.Locate(QStringLiteral("SEQ"), 1));
        ASSERT_TRUE(cdsDCL.Locate(QStringLiteral("ORDEM"), 1));
        EXPECT_EQ(cdsVI.FieldByName("EXER_ANT").AsCurrency(), cdsDCL.FieldByName("EXER_ANT").AsCurrency());
        EXPECT_EQ(cdsVI.FieldByName("BIM_ATUAL").AsCurrency(), cdsDCL.FieldByName(ColunasAnexo02Construtor[quadrimestre]).AsCurrency())
            << "bimester " << bimestre;
    }
    EXPECT_EQ(cdsVI.FieldByName("BIM_ATUAL").AsCurrency(), *Currency::parse(QStringLiteral("1453000.00")));
}

// One date, one value: the processed unpaid commitments deducted from the debt (RGF II row
// 23, RREO annex VI line 5) are a balance at each column's own date, whatever the period
// of the run. 31 December takes every unpaid-commitment account (3211: 321101 and 321102),
// a date within the year the year's processed ones (321101) without the year-end
// transfers, hand-worked:
//   31/12/2025  340,000.00   (40,000.00 + 300,000.00, the opening entries)
//   28/02 to 31/10  25,000.00   (40,000.00 less the payment of 20 February)
//   31/12/2026  332,000.00   (25,000.00 + the transfer of 10 December 7,000.00 + 300,000.00)
// and so the net debt at 31/12/2025 is one value in every run of each report: RGF II row
// 30 1,180,000.00 - (420,000.00 + 45,000.00 - 340,000.00) = 1,055,000.00; annex VI line
// 6 1,180,000.00 (its deductions 200,000.00 + 45,000.00 - 340,000.00 below 0 print 0).
// Before, the runs ending before December read 321101 in every column.
TEST_F(Anexo02Construtor, EachDateHasOneBalanceInEveryPeriodOfBothReports)
{
    // The last day of month `mes` of 2026 (0: 31 December 2025), ISO text: the dates in order.
    const auto fimDoMes = [](int mes) {
        return (mes == 0 ? QDate(2025, 12, 31) : QDate(2026, mes, 1).addMonths(1).addDays(-1)).toString(Qt::ISODate);
    };
    std::map<QString, std::set<QString>> restos;
    std::map<QString, std::set<QString>> aberturaPorRelatorio;
    for (const auto &[tipo, numero] : {std::pair{"Q", 1}, {"Q", 2}, {"Q", 3}, {"S", 1}, {"S", 2}}) {
        gera(QString::fromLatin1(tipo), numero);
        const std::vector<int> meses = TRGF_ANX2::MesesDasColunas(QString::fromLatin1(tipo), numero);
        ASSERT_TRUE(cdsDCL.Locate(QStringLiteral("ORDEM"), 23));
        restos[fimDoMes(0)].insert(cdsDCL.FieldByName("EXER_ANT").AsCurrency().toString(2));
        for (std::size_t k = 0; k < meses.size(); ++k)
            restos[fimDoMes(meses[k])].insert(cdsDCL.FieldByName(ColunasAnexo02Construtor[qsizetype(k + 1)]).AsCurrency().toString(2));
        ASSERT_TRUE(cdsDCL.Locate(QStringLiteral("ORDEM"), 30));
        aberturaPorRelatorio[QStringLiteral("RGF II")].insert(cdsDCL.FieldByName("EXER_ANT").AsCurrency().toString(2));
    }
    ClientDataSet cdsVI{QStringLiteral("cdsNominal")};
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate::fromString(fimDoMes(2 * bimestre), Qt::ISODate);
        TRREO_ANX6::GeraQuadro(cdsVI, progresso, QString::number(bimestre), 1, parametros, dm);
        ASSERT_TRUE(cdsVI.Locate(QStringLiteral("SEQ"), TRREO_ANX6::LinhaRestos));
        restos[fimDoMes(0)].insert(cdsVI.FieldByName("EXER_ANT").AsCurrency().toString(2));
        restos[fimDoMes(2 * bimestre - 2)].insert(cdsVI.FieldByName("BIM_ANT").AsCurrency().toString(2));
        restos[fimDoMes(2 * bimestre)].insert(cdsVI.FieldByName("BIM_ATUAL").AsCurrency().toString(2));
        ASSERT_TRUE(cdsVI.Locate(QStringLiteral("SEQ"), 6));
        aberturaPorRelatorio[QStringLiteral("RREO VI")].insert(cdsVI.FieldByName("EXER_ANT").AsCurrency().toString(2));
    }
    std::map<QString, std::set<QString>> esperado;
    for (int mes = 0; mes <= 12; mes += 2) esperado[fimDoMes(mes)] = {QStringLiteral("25000.00")};
    esperado[fimDoMes(0)] = {QStringLiteral("340000.00")};
    esperado[fimDoMes(12)] = {QStringLiteral("332000.00")};
    EXPECT_EQ(restos, esperado);
    EXPECT_EQ(aberturaPorRelatorio, (std::map<QString, std::set<QString>>{{QStringLiteral("RGF II"), {QStringLiteral("1055000.00")}},
                                                                           {QStringLiteral("RREO VI"), {QStringLiteral("1180000.00")}}}));
}

// Every row of both charts for Q2, Q3 and S2, and of the state variants, against the
// golden files (the rows above checked by hand; PR and MS add and rename rows).
TEST_F(Anexo02Construtor, EveryRowOfBothChartsAndTheStateVariants)
{
    struct Caso {
        const char *plano, *uf, *tipo;
        int numero;
        bool sigap;
        int linhas;
    };
    const Caso casos[] = {
        {"N", "SP", "Q", 2, false, 34}, {"N", "SP", "Q", 3, false, 34}, {"N", "SP", "S", 2, false, 34},
        {"N", "PR", "Q", 3, false, 36}, {"N", "MS", "Q", 3, false, 45}, {"N", "SP", "Q", 3, true, 36},
        {"S", "SP", "Q", 2, false, 36}, {"S", "SP", "Q", 3, false, 36},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.plano << " " << caso.uf << " " << caso.tipo << caso.numero << " sigap " << caso.sigap);
        estado.USA_PLANO_TCE = QString::fromLatin1(caso.plano);
        estado.MODO_SIGAP = caso.sigap;
        parametros.UF_ENTE = QString::fromLatin1(caso.uf);
        gera(QString::fromLatin1(caso.tipo), caso.numero);
        EXPECT_EQ(cdsDCL.RecordCount(), caso.linhas);
        EXPECT_GOLDEN(QStringLiteral("anexo02-%1-%2-%3%4%5.txt")
                          .arg(QLatin1String(caso.plano[0] == 'N' ? "proprio" : "tce"), QLatin1String(caso.uf),
                               QLatin1String(caso.tipo))
                          .arg(caso.numero)
                          .arg(QLatin1String(caso.sigap ? "-sigap" : "")),
                      teste::DumpAnexo(cdsDCL, std::array{"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"}));
    }
    // Samples of the variants: the PR row names and the TCE chart's second row 95.
    parametros.UF_ENTE = QStringLiteral("PR");
    estado.USA_PLANO_TCE = QStringLiteral("N");
    estado.MODO_SIGAP = false;
    gera(QStringLiteral("Q"), 1);
    ASSERT_TRUE(cdsDCL.Locate(QStringLiteral("ORDEM"), 170));
    EXPECT_EQ(cdsDCL.FieldByName("NOME").AsString(), QStringLiteral("DEPÓSITOS"));
    EXPECT_TRUE(cdsDCL.Locate(QStringLiteral("ORDEM"), 190));
    EXPECT_FALSE(cdsDCL.Locate(QStringLiteral("ORDEM"), 111));
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 1);
    int linhas95 = 0;
    for (cdsDCL.First(); !cdsDCL.Eof(); cdsDCL.Next()) linhas95 += cdsDCL.FieldByName("ORDEM").AsInteger() == 95;
    EXPECT_EQ(linhas95, 2);
    EXPECT_FALSE(cdsDCL.Locate(QStringLiteral("ORDEM"), 170));
    EXPECT_TRUE(cdsDCL.FieldByName("SIGAPLRF_RO").AsString().isEmpty());
}

// The audit court's chart, hand-worked for Q2: the pension unit's actuarial liability
// goes to the pension table only.
TEST_F(Anexo02Construtor, TheAuditCourtsChartReadsItsOwnLedger)
{
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(dcl(2), QStringLiteral("200000.00 200000.00 180000.00 0.00"));
    EXPECT_EQ(dcl(100), QStringLiteral("300000.00 300000.00 400000.00 0.00"));
    EXPECT_EQ(dcl(1), QStringLiteral("500000.00 500000.00 580000.00 0.00"));
    EXPECT_EQ(dcl(20), QStringLiteral("141000.00 141000.00 141000.00 0.00"));
    EXPECT_EQ(dcl(30), QStringLiteral("359000.00 359000.00 439000.00 0.00"));
    EXPECT_EQ(dcl(160), QStringLiteral("0.00 0.00 25000.00 0.00"));
    geraPR(QStringLiteral("Q"), 2);
    EXPECT_EQ(prev(2), QStringLiteral("70000.00 70000.00 70000.00"));
    EXPECT_EQ(prev(9), QStringLiteral("70000.00 70000.00 70000.00"));
}

// The audit court's chart, each debt once in the consolidated debt: a tax instalment of
// 50,000.00 (22235, 10 March) is row 91's alone, no longer "Outras Dívidas" (row 7) too,
// and an external loan of 80,000.00 (22222, 15 February) reaches row 5 and so row 1, not
// only the detail's row 98. Q2, hand-worked (EXER_ANT, QUADR1, QUADR2):
//   91, 90        0.00     50,000.00     50,000.00
//   98, 96, 5     0.00     80,000.00     80,000.00
//   3, 80   300,000.00    430,000.00    530,000.00   (100) 300,000 | 300,000 | 400,000 + 90 + 98
//   7             0.00          0.00          0.00
//   1       500,000.00    630,000.00    710,000.00   2 + 3 + 6 + 7 (2: 200,000 | 200,000 | 180,000)
//   30      359,000.00    489,000.00    569,000.00   1 - 20 (20: 141,000.00)
// Before, row 1 read 500,000 | 600,000 | 680,000: the instalment twice, the loan nowhere.
TEST_F(Anexo02Construtor, OnTheAuditCourtsChartEachDebtCountsOnceInTheConsolidatedDebt)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222350100', 'PARCELAMENTO DE TRIBUTOS', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222220100', 'EMPRESTIMOS EXTERNOS', 'C', 'A');
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (20, 1, 1, '222350100', '10.03.2026', 10, 0, 50000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (21, 1, 1, '222220100', '15.02.2026', 10, 0, 80000.00);
)"),
                                     QStringLiteral("dividas"));
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 2);
    const std::map<int, const char *> q2 = {
        {91, "0.00 50000.00 50000.00 0.00"},        {90, "0.00 50000.00 50000.00 0.00"},
        {98, "0.00 80000.00 80000.00 0.00"},        {96, "0.00 80000.00 80000.00 0.00"},
        {5, "0.00 80000.00 80000.00 0.00"},         {3, "300000.00 430000.00 530000.00 0.00"},
        {80, "300000.00 430000.00 530000.00 0.00"}, {7, "0.00 0.00 0.00 0.00"},
        {1, "500000.00 630000.00 710000.00 0.00"},  {30, "359000.00 489000.00 569000.00 0.00"},
    };
    for (const auto &[ordem, esperado] : q2) EXPECT_EQ(dcl(ordem), QString::fromLatin1(esperado)) << "row " << ordem;
}

// The audit court's chart, one debt in both reports: RGF II at the second quadrimester
// and RREO annex VI at the ends of bimesters 2 and 4 read the same consolidated debt,
// deductions and net debt on the same dates. Added to the small ledger: an internal loan
// of 40,000.00 under 22219 (10 March), an external one of 30,000.00 under 22229 (15
// February), an instalment of 20,000.00 under 2224402 (5 April), 15,000.00 under 224 (20
// May), a year-end transfer of processed commitments (IE 35, 1,000.00 on 30 June) and the
// opening cash the ledger lacks beside its cash book (50,000.00). Hand-worked (31/12/2025,
// 30/04, 31/08):
//   debt        500,000.00   590,000.00   685,000.00   (22211 200,000 | 200,000 | 180,000,
//                                                        22212 300,000 | 300,000 | 400,000)
//   deductions  191,000.00   191,000.00   191,000.00   cash 200,000 less 9,000 (the IE 35
//                                                       entry stays out within the year)
//   net debt    309,000.00   399,000.00   494,000.00
// Before, RGF II read the debt 500,000 | 500,000 | 595,000 (of the four only 224) and
// RREO VI 500,000 | 590,000 | 670,000 (all but 224); the deductions at 31/08 190,000
// against 191,000; the net debt 309,000 | 309,000 | 405,000 against 309,000 | 399,000 |
// 479,000.
TEST_F(Anexo02Construtor, OnTheAuditCourtsChartBothReportsPrintOneDebt)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222190100', 'OUTROS EMPRESTIMOS INTERNOS', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222290100', 'OUTROS EMPRESTIMOS EXTERNOS', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222440200', 'PARCELAMENTO DE CONTRIBUICOES', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('224100100', 'OBRIGACOES A LONGO PRAZO', 'C', 'A');
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (30, 1, 1, '222190100', '10.03.2026', 10, 0, 40000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (31, 1, 1, '222290100', '15.02.2026', 10, 0, 30000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (32, 1, 1, '222440200', '05.04.2026', 10, 0, 20000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (33, 1, 1, '224100100', '20.05.2026', 10, 0, 15000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (34, 1, 1, '212160201', '30.06.2026', 35, 0, 1000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (35, 1, 1, '111110100', '01.01.2026', 1, 50000.00, 0);
)"),
                                     QStringLiteral("dividas"));
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 2);
    ClientDataSet cdsVI{QStringLiteral("cdsNominal")};
    // RGF II's row, RREO VI's line, the figures at the three dates.
    const struct {
        int ordem, seq;
        const char *valores;
    } figuras[] = {
        {1, 1, "500000.00 590000.00 685000.00"},
        {20, 2, "191000.00 191000.00 191000.00"},
        {TRGF_ANX2::LinhaDCL, 6, "309000.00 399000.00 494000.00"},
    };
    std::map<int, QStringList> rreo;  // line: its balance at 31/12/2025, 30/04, 31/08
    for (const int bimestre : {2, 4}) {
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        TRREO_ANX6::GeraQuadro(cdsVI, progresso, QString::number(bimestre), 1, parametros, dm);
        for (const auto &f : figuras) {
            const QString l = linha(cdsVI, f.seq, ColunasPR, QStringLiteral("SEQ"));
            if (bimestre == 2) rreo[f.seq] << l.section(u' ', 0, 0);
            rreo[f.seq] << l.section(u' ', 2, 2);
        }
    }
    for (const auto &f : figuras) {
        SCOPED_TRACE(testing::Message() << "row " << f.ordem << ", line " << f.seq);
        EXPECT_EQ(dcl(f.ordem).section(u' ', 0, 2).toStdString(), f.valores);
        EXPECT_EQ(rreo[f.seq].join(u' ').toStdString(), f.valores);
    }
}

// The pension link moves its entries from the main table to the pension table, each
// under its own accounts; the typed text reaches the database as a value.
TEST_F(Anexo02Construtor, ThePensionLinkMovesItsEntriesFromTheMainToThePensionTable)
{
    struct Caso {
        const char *vinculo, *linha93, *linha3, *linha5;
    };
    const Caso casos[] = {
        {"", "60000.00 69000.00 75000.00 0.00", "6000.00 6000.00 6000.00", "80000.00 85000.00 85000.00"},
        {"101%", "60000.00 60000.00 66000.00 0.00", "6000.00 15000.00 15000.00", "95000.00 100000.00 100000.00"},
        {"101001", "60000.00 60000.00 66000.00 0.00", "6000.00 15000.00 15000.00", "95000.00 100000.00 100000.00"},
        {"1'%", "60000.00 69000.00 75000.00 0.00", "6000.00 6000.00 6000.00", "80000.00 85000.00 85000.00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.vinculo);
        parametros.VINCULO_RPPS = QString::fromLatin1(caso.vinculo);
        GravadorConsultas gravador;
        gera(QStringLiteral("Q"), 2);
        geraPR(QStringLiteral("Q"), 2);
        EXPECT_EQ(dcl(93), QString::fromLatin1(caso.linha93));
        EXPECT_EQ(prev(3), QString::fromLatin1(caso.linha3));
        EXPECT_EQ(prev(5), QString::fromLatin1(caso.linha5));
        if (*caso.vinculo) {
            for (const QString &sql : gravador.consultas())
                EXPECT_FALSE(sql.contains(u'\'' + QString::fromLatin1(caso.vinculo))) << qPrintable(sql);
        }
    }
}

// The pension table, hand-worked above; the year end keeps the IE 36 transfer in row 8.
TEST_F(Anexo02Construtor, PensionTableBalancesBeforeAndAtThePeriodsEnd)
{
    geraPR(QStringLiteral("Q"), 2);
    const std::map<int, const char *> q2 = {
        {2, "500000.00 500000.00 520000.55"}, {3, "6000.00 15000.00 15000.00"},   {5, "95000.00 100000.00 100000.00"},
        {6, "0.00 0.00 0.00"},                {7, "70000.00 70000.00 70000.00"},  {8, "3000.00 3000.00 3000.00"},
        {4, "162000.00 167000.00 167000.00"}, {1, "506000.00 515000.00 535000.55"}, {10, "344000.00 348000.00 368000.55"},
    };
    for (const auto &[seq, esperado] : q2) EXPECT_EQ(prev(seq), QString::fromLatin1(esperado)) << "row " << seq;
    EXPECT_FALSE(cdsPREV.Locate(QStringLiteral("SEQ"), 9));

    geraPR(QStringLiteral("Q"), 3);
    EXPECT_EQ(prev(8), QStringLiteral("3000.00 3000.00 4000.00"));
    // A period starting in January: the previous balance is the opening one.
    geraPR(QStringLiteral("Q"), 1);
    EXPECT_EQ(prev(5), QStringLiteral("95000.00 95000.00 100000.00"));

    parametros.UF_ENTE = QStringLiteral("PR");
    geraPR(QStringLiteral("Q"), 1);
    EXPECT_EQ(prev(9), QStringLiteral("0.00 0.00 0.00"));
}

// The chosen legislative entity limits every sum, the cash book's included: the
// chamber's cash only (its 342102 sits on its own bank account).
TEST_F(Anexo02Construtor, TheChosenEntityLimitsEverySum)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(dcl(21), QStringLiteral("20000.00 20000.00 20000.00 0.00"));
    EXPECT_EQ(dcl(95), QStringLiteral("0.00 0.00 0.00 0.00"));
    EXPECT_EQ(dcl(1), QStringLiteral("0.00 0.00 0.00 0.00"));
    geraPR(QStringLiteral("Q"), 2);
    EXPECT_EQ(prev(5), QStringLiteral("0.00 0.00 0.00"));
    estado.EMPRESA_CAMARA = QStringLiteral("3");
    geraPR(QStringLiteral("Q"), 2);
    EXPECT_EQ(prev(5), QStringLiteral("80000.00 85000.00 85000.00"));
    EXPECT_EQ(prev(2), QStringLiteral("500000.00 500000.00 520000.55"));
    // An entity code that is not a number never widens the sums to every entity.
    estado.EMPRESA_CAMARA = QStringLiteral("2 OR 1=1");
    EXPECT_THROW(gera(QStringLiteral("Q"), 2), ErroAplicacao);
}

// CdsPrevTemp holds the three quadrimesters at any period, from two statements sent once
// for the year's run and every period's; its figures fill the MS export's pension block.
TEST_F(Anexo02Construtor, PensionTablePerPeriodFeedsTheMSFile)
{
    ClientDataSet CdsPrevTemp{QStringLiteral("CdsPrevTemp")};
    GravadorConsultas gravador;
    TRGF_ANX2_PR::PrevidenciaPorPeriodo(CdsPrevTemp, progresso, QStringLiteral("Q"), 2026, parametros, dm);
    EXPECT_EQ(gravador.consultas().size(), 2);
    const QStringList quads = {QStringLiteral("EXERC_ANT"), QStringLiteral("QUAD1"), QStringLiteral("QUAD2"),
                               QStringLiteral("QUAD3")};
    EXPECT_EQ(linha(CdsPrevTemp, 43, quads, QStringLiteral("LINHAMA")), QStringLiteral("500000.00 500000.00 520000.55 520000.55"));
    EXPECT_EQ(linha(CdsPrevTemp, 49, quads, QStringLiteral("LINHAMA")), QStringLiteral("3000.00 3000.00 3000.00 4000.00"));
    EXPECT_EQ(linha(CdsPrevTemp, 41, quads, QStringLiteral("LINHAMA")), QStringLiteral("344000.00 348000.00 368000.55 369000.55"));
    EXPECT_EQ(CdsPrevTemp.FieldByName("DESCRICAO").AsString(), QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI)=(IV-V)"));

    // State MS, second quadrimester: rows 111-200 take the pension figures in the columns
    // the run fills; QUADR3 stays 0.
    parametros.UF_ENTE = QStringLiteral("MS");
    gera(QStringLiteral("Q"), 2);
    ArquivosAnx02::GravaMS(cdsDCL, CdsPrevTemp, 2);
    ClientDataSet lido;
    lido.LoadFromFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivosAnx02::MainMS)));
    lido.SetIndexFieldNames(QStringLiteral("ORDEM"));
    EXPECT_EQ(linha(lido, 112, ColunasAnexo02Construtor, QStringLiteral("ORDEM")), QStringLiteral("500000.00 500000.00 520000.55 0.00"));
    EXPECT_EQ(linha(lido, 200, ColunasAnexo02Construtor, QStringLiteral("ORDEM")), QStringLiteral("344000.00 348000.00 368000.55 0.00"));
    EXPECT_EQ(linha(lido, 119, ColunasAnexo02Construtor, QStringLiteral("ORDEM")), QStringLiteral("0.00 0.00 0.00 0.00"));
    EXPECT_EQ(linha(lido, 1, ColunasAnexo02Construtor, QStringLiteral("ORDEM")), QStringLiteral("1180000.00 1080000.00 1386000.00 0.00"));
    QStringList campos;
    for (const FieldDef &d : lido.FieldDefs()) campos << d.name;
    EXPECT_EQ(campos.join(u','), QStringLiteral("GRUPO,ORDEM,LINHAMA,NOME,EXPORTAR,EXER_ANT,QUADR1,QUADR2,QUADR3,TIPOGERACAO,"
                                                "SEMESTRE,UNIDADE,SIGAPLRF_RO"));
    ClientDataSet prevLido;
    prevLido.LoadFromFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(ArquivosAnx02::PrevidenciaMS)));
    EXPECT_EQ(prevLido.RecordCount(), 9);
    campos.clear();
    for (const FieldDef &d : prevLido.FieldDefs()) campos << d.name;
    EXPECT_EQ(campos.join(u','), QStringLiteral("DESCRICAO,EXPORTAR,EXERC_ANT,QUAD1,QUAD2,QUAD3,LINHAMA,SIGAPLRF_RO,TIPOGERACAO"));
}

// A period outside its kind stops the run before anything is written.
TEST_F(Anexo02Construtor, APeriodOutsideItsKindStopsTheRun)
{
    for (const auto &[tipo, numero] : {std::pair{"Q", 4}, std::pair{"S", 3}, std::pair{"X", 1}, std::pair{"Q", 0}}) {
        periodo(QStringLiteral("Q"), 1);
        EXPECT_THROW(TRGF_ANX2::GeraQuadro(cdsDCL, progresso, QString::fromLatin1(tipo), 1, numero, parametros, dm),
                     ErroAplicacao)
            << tipo << numero;
    }
}
