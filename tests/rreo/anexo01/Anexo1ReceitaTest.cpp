// The revenue side of annex I on a small hand-made exercise (2026) whose figures are
// worked out by hand below. Forecast changes and revenue to date count from the start
// of the exercise; the period column counts inside the bimester.
//
//   record 1 '1112.02.00' IPTU (line 4; detailed 4001): forecast 1,000,000.00; change
//     +100,000.00 on 01.03; receipts 100,000.00 on 15.01, 250,000.00 on 10.03 and
//     50,000.00 on 20.12
//   record 2 '1121.01.00' fees (line 5): forecast 200,000.00; receipt 20,000.00 on 28.02
//   record 3 '1311.01.00' property (line 21): forecast 50,000.00; receipt 10,000.00 on
//     05.04; record 4 '9131.01.00' deducts from it: change -2,000.00 on 01.02 and
//     receipt -1,000.00 on 05.04 (its own code matches no line: it counts on line 21
//     through its deduction account)
//   record 5 '1721.01.02' (line 61): forecast 3,000,000.00; change -500,000.00 on 01.12;
//     receipts 600,000.00 on 31.01 and 1,234,567.89 on 01.11
//   record 6 '2115.01.00' refinancing (line 152, not line 82): forecast 100,000.00;
//     receipt 100,000.00 on 30.04
//   record 7 '7210.01.00' intra-budget (line 131; detailed 1011): forecast 80,000.00;
//     receipt 40,000.00 on 15.02
//   record 8 '1112.02.00' extra-budget: forecast, change and receipt left out everywhere
//   expenditure: commitment 100 (2,500,000.00) liquidated 900,000.00 on 20.02 and
//     600,000.00 on 15.04; commitment 102 (400,000.00, type NULL) never liquidated; an
//     extra-budget commitment 101 liquidated 900,000.00 is left out. At 31.12 the
//     unliquidated commitments are 1,000,000.00 + 400,000.00.
//   surplus of earlier exercises opened as credit: 30,000.00 on 10.03 (a negative entry
//     and a credit of another source are left out)
//
// Deficit: bimester 1: 900,000.00 - 760,000.00; bimester 2: 1,500,000.00 - 1,119,000.00;
// bimester 6: 1,500,000.00 + 1,400,000.00 - 2,403,567.89.
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

const char *const ExercicioAnexo1Receita = R"(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2026');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.00', 'N', 1000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '1121.01.00', 'N', 200000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '1311.01.00', 'N', 50000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (4, '9131.01.00', 'N', 0);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (5, '1721.01.02', 'N', 3000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (6, '2115.01.00', 'N', 100000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (7, '7210.01.00', 'N', 80000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (8, '1112.02.00', 'S', 999.99);
INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (1, 1, NULL, '01.03.2026', 100000.00);
INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 4, 3, '01.02.2026', -2000.00);
INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (3, 5, NULL, '01.12.2026', -500000.00);
INSERT INTO RECALP (SEQ, FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (4, 8, NULL, '01.02.2026', 111.11);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 1, NULL, '15.01.2026', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 1, NULL, '10.03.2026', 250000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (3, 1, NULL, '20.12.2026', 50000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (4, 2, NULL, '28.02.2026', 20000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (5, 3, NULL, '05.04.2026', 10000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (6, 4, 3, '05.04.2026', -1000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (7, 5, NULL, '31.01.2026', 600000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (8, 5, NULL, '01.11.2026', 1234567.89);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (9, 6, NULL, '30.04.2026', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (10, 7, NULL, '15.02.2026', 40000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (11, 8, NULL, '10.01.2026', 777.77);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (10, '3.3.90.39.00', 'NV', 'N', 0);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (11, '3.3.90.39.00', 'NV', 'S', 0);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (100, 10, '02.01.2026', 2500000.00, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (101, 11, '02.01.2026', 900000.00, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (102, 10, '02.01.2026', 400000.00, NULL);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '20.02.2026', 900000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.04.2026', 600000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 101, '20.02.2026', 900000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (1, 10, '10.03.2026', 30000.00, 3);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (2, 10, '10.03.2026', -5000.00, 3);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (3, 10, '10.03.2026', 9999.00, 2);
)";

const char *const ColunasAnexo1Receita[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"};

// An installation gives the run its data folder, where the prepared file is saved.
class Anexo1Receita : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(ExercicioAnexo1Receita), QStringLiteral("anexo I receita"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }

    // Runs the builder; its dump (see DumpAnexo.h).
    QString gera(int bimestre, int divisor)
    {
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        parametros.DIVISOR = divisor;
        TRREO_ANX1_RECEITA::GeraQuadro(cds, progresso, parametros, dm);
        return teste::DumpAnexo(cds, ColunasAnexo1Receita);
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsReceita")};
    ProgressoNulo progresso{0};
};

// Every line of the plain form (outside the state PR), worked out by hand, is in the
// golden files; every case runs on the same dataset, which the caller never empties.
TEST_F(Anexo1Receita, ComputesEveryLineOfBimesters1_2And6InBothUnits)
{
    for (const int bimestre : {1, 2, 6}) {
        std::map<int, QString> emReais;
        for (const int divisor : {1, 1000}) {
            SCOPED_TRACE(testing::Message() << "bimester " << bimestre << ", R$" << divisor);
            const QString dump = gera(bimestre, divisor);
            EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo01-receita"), bimestre, divisor), dump);

            // Percentages come from the amounts in R$1: the same in R$1000, totals included.
            const auto linhas = teste::LinhasPorOrdem(dump);
            if (divisor == 1) {
                emReais = linhas;
                continue;
            }
            for (const auto &[ordem, linha] : linhas)
                EXPECT_EQ(linha.section(u' ', 5, 6), emReais[ordem].section(u' ', 5, 6)) << "line " << ordem;
        }
    }
}

TEST_F(Anexo1Receita, TheDetailedFormForTheStatePRDetailsTaxesAndIntraBudgetRevenue)
{
    parametros.DETALHA_INTRA = QStringLiteral("S");
    parametros.UF_ENTE = QStringLiteral("PR");
    const auto obtidas = teste::LinhasPorOrdem(gera(2, 1));
    const std::map<int, const char *> esperadas = {
        {4, "1000000.00 1100000.00 250000.00 350000.00 22.73 31.82 750000.00"},
        {4001, "1000000.00 1100000.00 250000.00 350000.00 22.73 31.82 750000.00"},
        {4004, "0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {7, "0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {66, "0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {1001, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {1011, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {140, "4330000.00 4428000.00 259000.00 1019000.00 5.85 23.01 3409000.00"},
    };
    for (const auto &[ordem, valores] : esperadas) {
        ASSERT_TRUE(obtidas.contains(ordem)) << "line " << ordem;
        EXPECT_EQ(obtidas.at(ordem).section(u' ', 1), QString::fromLatin1(valores)) << "line " << ordem;
    }
    for (int ausente : {41, 51, 52, 130, 131, 132, 133, 134}) EXPECT_FALSE(obtidas.contains(ausente)) << ausente;
    for (int presente : {50, 1041, 1051, 1117, 1123, 14, 26, 34, 45, 75}) EXPECT_TRUE(obtidas.contains(presente)) << presente;

    // The state MS template's order: GRUPO, then LINHAMS, so the lines it does not
    // export (LINHAMS 0) come first in their section.
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("GRUPO;LINHAMS"));
    cds.First();
    EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("LINHAMS").AsInteger(), 0);

    ASSERT_TRUE(cds.Locate("ORDEM", 7));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"    (-)Deduções da Receita Tributária"));
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QStringLiteral("911"));
    // The period query kept on the line shows its readers the period's dates.
    ASSERT_TRUE(cds.Locate("ORDEM", 4001));
    const QString filtro = cds.FieldByName("FILTRO").AsString();
    EXPECT_TRUE(filtro.contains(QStringLiteral("RECEIT.DTLAN BETWEEN '01.03.2026' AND '30.04.2026'"))) << qPrintable(filtro);
    EXPECT_FALSE(filtro.contains(u':')) << qPrintable(filtro);
    EXPECT_EQ(cds.FieldByName("LINHAMS").AsInteger(), 5);
}

// The demo exercise: figures in every revenue section, and the same percentages of every
// line, totals included, in R$1 and in R$1000 on amounts that do not divide evenly.
class Anexo1ReceitaDemo : public teste::InstalacaoTeste {};

TEST_F(Anexo1ReceitaDemo, ShowsEverySectionAndKeepsPercentagesAcrossUnits)
{
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 11, 1);
    p.DATAF = QDate(2026, 12, 31);
    ProgressoNulo progresso;
    std::map<int, QString> percentuais[2];
    Currency acumulada[2];
    for (const int divisor : {1, 1000}) {
        p.DIVISOR = divisor;
        ClientDataSet cds;
        TRREO_ANX1_RECEITA::GeraQuadro(cds, progresso, p, dm);
        const int k = divisor == 1 ? 0 : 1;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int ordem = cds.FieldByName("ORDEM").AsInteger();
            percentuais[k][ordem] = cds.FieldByName("PERC1").AsString() + u' ' + cds.FieldByName("PERC2").AsString();
            if (k == 1 && (ordem == 2 || ordem == 80 || ordem == 130 || ordem == 152 || ordem == 201)) {
                EXPECT_GT(cds.FieldByName("ACUMULADA").AsCurrency(), Currency()) << "line " << ordem;
            }
        }
        ASSERT_TRUE(cds.Locate("ORDEM", 140));
        acumulada[k] = cds.FieldByName("ACUMULADA").AsCurrency();
    }
    EXPECT_EQ(percentuais[0], percentuais[1]);
    // The unit really changed: the subtotal in thousands is the sum of rounded thousands.
    EXPECT_NE(acumulada[0], acumulada[1]);
}

}  // namespace
