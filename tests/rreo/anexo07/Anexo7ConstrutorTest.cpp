// The annex VII builder on a small hand-made exercise (2026) whose figures are worked out
// by hand below, in both deduction schemes of the revenue chart.
//
//   revenue  ficha 1 '1112.02.01' (line 3, IPTU): forecast 100,000.00, change +5,000.00
//              on 10.02; receipts 20,000.00 on 15.01, 30,000.00 on 15.09, 7,000.00 on 10.12
//            ficha 2 '1721.01.02' (line 34, FPM): forecast 500,000.00; receipts
//              100,000.00 on 20.01, 200,000.00 on 20.10, 50,000.00 on 05.11
//            ficha 3 '2110.00.00' (lines 50 and 51, credit operations): forecast
//              80,000.00; receipt 40,000.00 on 01.11
//            ficha 4, the FPM deduction: -100,000.00 forecast, -1,000.00 change on 05.03,
//              -20,000.00 on 20.01 and -40,000.00 on 20.10. Separate accounts: its own
//              code '9721.01.02' and forecast. Linked: code '9172.01.02' (no '97' code in
//              the chart), every entry pointing at ficha 2, the forecast in
//              RECORC_DEDUCOES. Either way FPM is 400,000.00 forecast, 399,000.00
//              updated, 160,000.00 in Sep-Oct, 240,000.00 to October, 290,000.00 to
//              December, 50,000.00 in Nov-Dec.
//   expense  ficha 10 '3.1.90.11' (lines 151, 154): 300,000.00, credit +10,000.00 on
//              10.03; commitment 60,000.00 on 05.01, liquidated 10,000.00 on 31.01,
//              20,000.00 on 15.09, 5,000.00 on 10.12 (25,000.00 left at year end)
//            ficha 11 '3.2.90.21' (line 152, not in 154): 50,000.00; commitment
//              8,000.00 on 10.02, liquidated the same day
//            ficha 12 '4.4.90.51' (line 156): 100,000.00; surplus credits (IE 3)
//              +12,345,678.90 on 01.11 and -5,000.00 on 02.11; commitment 40,000.00 on
//              01.10, liquidated 15,000.00 on 20.10 (25,000.00 left)
//            ficha 13 '9.9.99.99' (line 163): 7,000.00, credit -2,000.00 on 10.04
//            ficha 14 '9.9.99.99' 'PR' and ficha 15 '7.7.99.99' (line 165): 3,000.00 and
//              1,000.00
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

const char *const ExercicioAnexo7Construtor = R"(
INSERT INTO CADCLI (EMPRESA, CLNT1, EST, MEXER) VALUES (1, 'MUNICIPIO', 'SP', '2026');
INSERT INTO PARAMORC (ID, EMPENHADOSTN) VALUES (1, 'N');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.01', 'N', 100000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '1721.01.02', 'N', 500000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '2110.00.00', 'N', 80000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 5000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 20000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '15.09.2026', 30000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '10.12.2026', 7000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 2, '20.01.2026', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 2, '20.10.2026', 200000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 2, '05.11.2026', 50000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (7, 3, '01.11.2026', 40000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (10, '3.1.90.11.00', 'NV', 'N', 300000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (11, '3.2.90.21.00', 'NV', 'N', 50000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (12, '4.4.90.51.00', 'NV', 'N', 100000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (13, '9.9.99.99.00', 'NV', 'N', 7000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (14, '9.9.99.99.00', 'PR', 'N', 3000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (15, '7.7.99.99.00', 'NV', 'N', 1000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (1, 10, '10.03.2026', 10000.00, 1);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (2, 12, '01.11.2026', 12345678.90, 3);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (3, 12, '02.11.2026', -5000.00, 3);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (4, 13, '10.04.2026', -2000.00, 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2026', 60000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (101, 11, '10.02.2026', 8000.00, 'OR', '3.2.90.21.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (102, 12, '01.10.2026', 40000.00, 'OR', '4.4.90.51.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.01.2026', 10000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.09.2026', 20000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 100, '10.12.2026', 5000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 101, '10.02.2026', 8000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 102, '20.10.2026', 15000.00);
)";

const char *const Separadas = R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (4, '9721.01.02', 'N', -100000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 4, '05.03.2026', -1000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (8, 4, '20.01.2026', -20000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (9, 4, '20.10.2026', -40000.00);
)";

const char *const Vinculadas = R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (4, '9172.01.02', 'N', 0);
INSERT INTO RECORC_DEDUCOES (SEQ, FICHA, CODRE, VALOR) VALUES (1, 2, '1721.01.02', -100000.00);
INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 4, 2, '05.03.2026', -1000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (8, 4, 2, '20.01.2026', -20000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (9, 4, 2, '20.10.2026', -40000.00);
)";

const char *const ColunasAnexo7Construtor[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "ACUM_ANTER"};
const char *const ColunasFimDeAno[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA",
                                       "ACUM_ANTER", "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANTER"};

// The hand-made exercise in an empty database; the installation gives the builder its
// data folder (it leaves its empty layout file there).
class Anexo7Base : public teste::InstalacaoTeste {
protected:
    void prepara(bool vinculadas)
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(ExercicioAnexo7Construtor), QStringLiteral("anexo VII"));
        db::ScriptRunner(dm.Conexao)
            .run(QString::fromLatin1(vinculadas ? Vinculadas : Separadas), QStringLiteral("deduções"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void executa(const char *sql) { db::Query(dm.Conexao, QString::fromLatin1(sql)).execute(); }
    // Runs bimester `b` in the unit `divisor` on the test's dataset.
    void roda(int b, int divisor = 1, bool ms = false)
    {
        parametros.DATAI = QDate(2026, 2 * b - 1, 1);
        parametros.DATAF = QDate(2026, 2 * b, 1).addMonths(1).addDays(-1);
        parametros.DIVISOR = divisor;
        parametros.NUM_BIMESTRE = b;
        parametros.EXPORTA_MS = ms;
        TRREO_ANX7_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
    }
    std::map<int, QString> linhas(bool fimDeAno)
    {
        return teste::LinhasPorOrdem(fimDeAno ? teste::DumpAnexo(cds, ColunasFimDeAno) : teste::DumpAnexo(cds, ColunasAnexo7Construtor));
    }
    QString texto(int ordem, const char *campo)
    {
        EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem));
        return cds.FieldByName(QString::fromLatin1(campo)).AsString();
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsReceita")};
    ProgressoNulo progresso{0};
};

// Both deduction schemes of the revenue chart.
class Anexo7Construtor : public Anexo7Base, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { prepara(GetParam()); }
};

// Bimester 5, then bimester 6 on the same dataset: the year-end fields appear with the
// period that has them, and both deduction schemes give the same figures. Goldens
// checked by hand against the fixture above.
TEST_P(Anexo7Construtor, FillsBimesterFiveThenSixOnOneDatasetInEitherScheme)
{
    roda(5);
    EXPECT_EQ(cds.FindField(QStringLiteral("RP_NAO_PROCESSADO")), nullptr);
    EXPECT_EQ(cds.RecordCount(), 56);
    EXPECT_EQ(progresso.posicao(), 72);
    EXPECT_GOLDEN(QStringLiteral("anexo07-bimestre5-reais.txt"), teste::DumpAnexo(cds, ColunasAnexo7Construtor));

    roda(6, 1000);
    ASSERT_NE(cds.FindField(QStringLiteral("RP_NAO_PROCESSADO")), nullptr);
    EXPECT_EQ(cds.RecordCount(), 56);
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("NATU;GRUPO;ORDEM"));
    EXPECT_GOLDEN(QStringLiteral("anexo07-bimestre6-milhares.txt"), teste::DumpAnexo(cds, ColunasFimDeAno));
    EXPECT_EQ(texto(34, "NATU"), QStringLiteral("C"));
    EXPECT_EQ(texto(1, "UNIDADE"), QStringLiteral("1000"));
    EXPECT_EQ(texto(1, "BIMESTRE"), QStringLiteral("6"));

    // And back: a bimester-1 run drops the year-end fields again.
    roda(1);
    EXPECT_EQ(cds.FindField(QStringLiteral("RP_NAO_PROCESSADO")), nullptr);
}

// What differs between the schemes is text only: the linked variants' captions and the
// publication code of "Outras Transferências Correntes".
TEST_P(Anexo7Construtor, TheSchemePicksTheVariantsOfLinesThirtyTwoToThirtyEight)
{
    roda(2);
    const bool vinculadas = GetParam();
    EXPECT_EQ(texto(34, "TITULO"), vinculadas ? QStringLiteral("     FPM      ") : QStringLiteral("     FPM"));
    EXPECT_EQ(texto(38, "EXPORTAR"), vinculadas ? QStringLiteral("OUTRTRANSF") : QString());
    // Line 38 never counts the FPM deduction, whichever way it is registered.
    EXPECT_EQ(linhas(false).at(38), QStringLiteral("38 0.00 0.00 0.00 0.00 0.00"));
}

INSTANTIATE_TEST_SUITE_P(Esquemas, Anexo7Construtor, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Vinculadas" : "Separadas"; });

class Anexo7FimDeAno : public Anexo7Base {
protected:
    void SetUp() override { prepara(false); }
};

// December: EMPENHADOSTN 'S' reports commitments, 'N' liquidations. With 'N' the
// unliquidated commitments fill RP_NAO_PROCESSADO and, outside the MS export, count as
// executed in totals 170 and 180; with 'S' the commitments already hold them, so the
// column is 0. Either way the expenditure lines add up to total 170 (X + XV + XVI + XVII,
// executed and unprocessed together).
TEST_F(Anexo7FimDeAno, CommitmentsOrLiquidationsAndTheUnprocessedRuleOfTheTotals)
{
    struct Caso {
        const char *empenhado;
        bool ms;
        const char *l151, *l170, *l180;
    };
    const Caso casos[] = {
        {"N", false, "151 300000.00 310000.00 5000.00 35000.00 0.00 25000.00 0.00",
         "170 400000.00 12759678.90 5000.00 100000.00 0.00 0.00 0.00",
         "180 100000.00 -12255678.90 52000.00 247000.00 0.00 0.00 0.00"},
        {"N", true, "151 300000.00 310000.00 5000.00 35000.00 0.00 25000.00 0.00",
         "170 400000.00 12759678.90 5000.00 50000.00 0.00 50000.00 0.00",
         "180 100000.00 -12255678.90 52000.00 297000.00 0.00 -50000.00 0.00"},
        // The commitments already hold what is unliquidated: neither the lines nor the
        // totals add it again.
        {"S", false, "151 300000.00 310000.00 0.00 60000.00 0.00 0.00 0.00",
         "170 400000.00 12759678.90 0.00 100000.00 0.00 0.00 0.00",
         "180 100000.00 -12255678.90 57000.00 247000.00 0.00 0.00 0.00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "EMPENHADOSTN " << caso.empenhado << " MS " << caso.ms);
        db::Query q(dm.Conexao, QStringLiteral("UPDATE PARAMORC SET EMPENHADOSTN = :E"));
        q.setParam(QStringLiteral("E"), QString::fromLatin1(caso.empenhado));
        q.execute();
        roda(6, 1, caso.ms);
        const auto l = linhas(true);
        EXPECT_EQ(l.at(151), QString::fromLatin1(caso.l151));
        EXPECT_EQ(l.at(170), QString::fromLatin1(caso.l170));
        EXPECT_EQ(l.at(180), QString::fromLatin1(caso.l180));
        // Revenue lines carry 0 unprocessed; the special lines none.
        EXPECT_EQ(l.at(3), QStringLiteral("3 100000.00 105000.00 7000.00 57000.00 0.00 0.00 0.00"));
        EXPECT_EQ(l.at(163), QStringLiteral("163 - 5000.00 - - - - -"));
        EXPECT_EQ(l.at(165), QStringLiteral("165 0.00 4000.00 0.00 0.00 0.00 - -"));
        EXPECT_EQ(l.at(190), QStringLiteral("190 0.00 0.00 0.00 12345678.90 0.00 - -"));
        const auto executado = [this](int ordem) {
            EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem));
            return cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency() +
                   cds.FieldByName(QStringLiteral("RP_NAO_PROCESSADO")).AsCurrency();
        };
        EXPECT_EQ(executado(154) + executado(162) + executado(163) + executado(165), executado(170));
    }
}

// Before December the liquidations count whatever the parameter, and nothing is
// unprocessed; the balance of previous exercises and the reserves in thousands.
TEST_F(Anexo7FimDeAno, EarlierBimestersAndTheSpecialLinesInThousands)
{
    executa("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    roda(5, 1000);
    const auto l = linhas(false);
    EXPECT_EQ(l.at(151), QStringLiteral("151 300.00 310.00 20.00 30.00 0.00"));
    EXPECT_EQ(l.at(163), QStringLiteral("163 - 5.00 - - -"));
    EXPECT_EQ(l.at(165), QStringLiteral("165 0.00 4.00 0.00 0.00 0.00"));
    EXPECT_EQ(l.at(190), QStringLiteral("190 0.00 0.00 0.00 0.00 0.00"));
    roda(6, 1000);
    EXPECT_EQ(linhas(true).at(190), QStringLiteral("190 0.00 0.00 0.00 12345.68 0.00 - -"));
}

// One statement per kind of sum: scheme, forecasts, changes, receipts, appropriations,
// credits, liquidations (plus the parameter read and the unprocessed commitments in
// December, plus the deduction forecasts in the linked scheme); lines do not query.
TEST_P(Anexo7Construtor, SendsOneStatementPerKindOfSum)
{
    {
        GravadorConsultas gravador;
        roda(3);
        EXPECT_EQ(gravador.consultas().size(), GetParam() ? 8 : 7) << gravador.consultas().join(u'\n').toStdString();
    }
    GravadorConsultas gravador;
    roda(6);
    // + CALCULA_APAGAR, once.
    EXPECT_EQ(gravador.consultas().size(), GetParam() ? 9 : 8) << gravador.consultas().join(u'\n').toStdString();
    EXPECT_EQ(gravador.consultas().filter(QStringLiteral("CALCULA_APAGAR")).size(), 1);
}

}  // namespace
