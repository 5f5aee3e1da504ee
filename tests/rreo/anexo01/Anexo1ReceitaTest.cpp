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
#include "shell/BaseDados.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace q582;

namespace {

const char *const Exercicio = R"(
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

const char *const Colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"};
const QString LinhaZerada = QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00");

// An installation gives the run its data folder, where the prepared file is saved.
class Anexo1Receita : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(Exercicio), QStringLiteral("anexo I receita"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }

    void gera(int bimestre, int divisor)
    {
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        parametros.DIVISOR = divisor;
        TRREO_ANX1_RECEITA::GeraQuadro(cds, progresso, parametros, dm);
    }

    // "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADA PERC1 PERC2 AREALIZAR" by ORDEM ("-" for
    // an empty column); a key met twice is a failure.
    std::map<int, QString> linhas()
    {
        std::map<int, QString> r;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QStringList valores;
            for (const char *c : Colunas) {
                const Field &f = cds.FieldByName(c);
                valores << (f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString(2));
            }
            const int ordem = cds.FieldByName("ORDEM").AsInteger();
            EXPECT_TRUE(r.emplace(ordem, valores.join(u' ')).second) << "line " << ordem << " twice";
        }
        return r;
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsReceita")};
    ProgressoNulo progresso{0};
};

struct Caso {
    int bimestre;
    int divisor;
    std::map<int, const char *> linhas;  // every other line of the plain form holds zeros
};

const Caso Casos[] = {
    {1, 1, {
        {1, "4250000.00 4248000.00 720000.00 720000.00 16.95 16.95 3528000.00"},
        {2, "4250000.00 4248000.00 720000.00 720000.00 16.95 16.95 3528000.00"},
        {3, "1200000.00 1200000.00 120000.00 120000.00 10.00 10.00 1080000.00"},
        {4, "1000000.00 1000000.00 100000.00 100000.00 10.00 10.00 900000.00"},
        {5, "200000.00 200000.00 20000.00 20000.00 10.00 10.00 180000.00"},
        {20, "50000.00 48000.00 0.00 0.00 0.00 0.00 48000.00"},
        {21, "50000.00 48000.00 0.00 0.00 0.00 0.00 48000.00"},
        {60, "3000000.00 3000000.00 600000.00 600000.00 20.00 20.00 2400000.00"},
        {61, "3000000.00 3000000.00 600000.00 600000.00 20.00 20.00 2400000.00"},
        {130, "80000.00 80000.00 40000.00 40000.00 50.00 50.00 40000.00"},
        {131, "80000.00 80000.00 40000.00 40000.00 50.00 50.00 40000.00"},
        {140, "4330000.00 4328000.00 760000.00 760000.00 17.56 17.56 3568000.00"},
        {150, "100000.00 100000.00 0.00 0.00 0.00 0.00 100000.00"},
        {151, "100000.00 100000.00 0.00 0.00 0.00 0.00 100000.00"},
        {152, "100000.00 100000.00 0.00 0.00 0.00 0.00 100000.00"},
        {170, "4430000.00 4428000.00 760000.00 760000.00 17.16 17.16 3668000.00"},
        {180, "- - - 140000.00 - - -"},
        {190, "4430000.00 4428000.00 760000.00 900000.00 17.16 - -"},
        {200, "- 0.00 - 0.00 - - -"},
        {201, "- 0.00 - 0.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
    {1, 1000, {
        {1, "4250.00 4248.00 720.00 720.00 16.95 16.95 3528.00"},
        {2, "4250.00 4248.00 720.00 720.00 16.95 16.95 3528.00"},
        {3, "1200.00 1200.00 120.00 120.00 10.00 10.00 1080.00"},
        {4, "1000.00 1000.00 100.00 100.00 10.00 10.00 900.00"},
        {5, "200.00 200.00 20.00 20.00 10.00 10.00 180.00"},
        {20, "50.00 48.00 0.00 0.00 0.00 0.00 48.00"},
        {21, "50.00 48.00 0.00 0.00 0.00 0.00 48.00"},
        {60, "3000.00 3000.00 600.00 600.00 20.00 20.00 2400.00"},
        {61, "3000.00 3000.00 600.00 600.00 20.00 20.00 2400.00"},
        {130, "80.00 80.00 40.00 40.00 50.00 50.00 40.00"},
        {131, "80.00 80.00 40.00 40.00 50.00 50.00 40.00"},
        {140, "4330.00 4328.00 760.00 760.00 17.56 17.56 3568.00"},
        {150, "100.00 100.00 0.00 0.00 0.00 0.00 100.00"},
        {151, "100.00 100.00 0.00 0.00 0.00 0.00 100.00"},
        {152, "100.00 100.00 0.00 0.00 0.00 0.00 100.00"},
        {170, "4430.00 4428.00 760.00 760.00 17.16 17.16 3668.00"},
        {180, "- - - 140.00 - - -"},
        {190, "4430.00 4428.00 760.00 900.00 17.16 - -"},
        {200, "- 0.00 - 0.00 - - -"},
        {201, "- 0.00 - 0.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
    {2, 1, {
        {1, "4250000.00 4348000.00 259000.00 979000.00 5.96 22.52 3369000.00"},
        {2, "4250000.00 4348000.00 259000.00 979000.00 5.96 22.52 3369000.00"},
        {3, "1200000.00 1300000.00 250000.00 370000.00 19.23 28.46 930000.00"},
        {4, "1000000.00 1100000.00 250000.00 350000.00 22.73 31.82 750000.00"},
        {5, "200000.00 200000.00 0.00 20000.00 0.00 10.00 180000.00"},
        {20, "50000.00 48000.00 9000.00 9000.00 18.75 18.75 39000.00"},
        {21, "50000.00 48000.00 9000.00 9000.00 18.75 18.75 39000.00"},
        {60, "3000000.00 3000000.00 0.00 600000.00 0.00 20.00 2400000.00"},
        {61, "3000000.00 3000000.00 0.00 600000.00 0.00 20.00 2400000.00"},
        {130, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {131, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {140, "4330000.00 4428000.00 259000.00 1019000.00 5.85 23.01 3409000.00"},
        {150, "100000.00 100000.00 100000.00 100000.00 100.00 100.00 0.00"},
        {151, "100000.00 100000.00 100000.00 100000.00 100.00 100.00 0.00"},
        {152, "100000.00 100000.00 100000.00 100000.00 100.00 100.00 0.00"},
        {170, "4430000.00 4528000.00 359000.00 1119000.00 7.93 24.71 3409000.00"},
        {180, "- - - 381000.00 - - -"},
        {190, "4430000.00 4528000.00 359000.00 1500000.00 7.93 - -"},
        {200, "- 0.00 - 30000.00 - - -"},
        {201, "- 0.00 - 30000.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
    {2, 1000, {
        {1, "4250.00 4348.00 259.00 979.00 5.96 22.52 3369.00"},
        {2, "4250.00 4348.00 259.00 979.00 5.96 22.52 3369.00"},
        {3, "1200.00 1300.00 250.00 370.00 19.23 28.46 930.00"},
        {4, "1000.00 1100.00 250.00 350.00 22.73 31.82 750.00"},
        {5, "200.00 200.00 0.00 20.00 0.00 10.00 180.00"},
        {20, "50.00 48.00 9.00 9.00 18.75 18.75 39.00"},
        {21, "50.00 48.00 9.00 9.00 18.75 18.75 39.00"},
        {60, "3000.00 3000.00 0.00 600.00 0.00 20.00 2400.00"},
        {61, "3000.00 3000.00 0.00 600.00 0.00 20.00 2400.00"},
        {130, "80.00 80.00 0.00 40.00 0.00 50.00 40.00"},
        {131, "80.00 80.00 0.00 40.00 0.00 50.00 40.00"},
        {140, "4330.00 4428.00 259.00 1019.00 5.85 23.01 3409.00"},
        {150, "100.00 100.00 100.00 100.00 100.00 100.00 0.00"},
        {151, "100.00 100.00 100.00 100.00 100.00 100.00 0.00"},
        {152, "100.00 100.00 100.00 100.00 100.00 100.00 0.00"},
        {170, "4430.00 4528.00 359.00 1119.00 7.93 24.71 3409.00"},
        {180, "- - - 381.00 - - -"},
        {190, "4430.00 4528.00 359.00 1500.00 7.93 - -"},
        {200, "- 0.00 - 30.00 - - -"},
        {201, "- 0.00 - 30.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
    {6, 1, {
        {1, "4250000.00 3848000.00 1284567.89 2263567.89 33.38 58.82 1584432.11"},
        {2, "4250000.00 3848000.00 1284567.89 2263567.89 33.38 58.82 1584432.11"},
        {3, "1200000.00 1300000.00 50000.00 420000.00 3.85 32.31 880000.00"},
        {4, "1000000.00 1100000.00 50000.00 400000.00 4.55 36.36 700000.00"},
        {5, "200000.00 200000.00 0.00 20000.00 0.00 10.00 180000.00"},
        {20, "50000.00 48000.00 0.00 9000.00 0.00 18.75 39000.00"},
        {21, "50000.00 48000.00 0.00 9000.00 0.00 18.75 39000.00"},
        {60, "3000000.00 2500000.00 1234567.89 1834567.89 49.38 73.38 665432.11"},
        {61, "3000000.00 2500000.00 1234567.89 1834567.89 49.38 73.38 665432.11"},
        {130, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {131, "80000.00 80000.00 0.00 40000.00 0.00 50.00 40000.00"},
        {140, "4330000.00 3928000.00 1284567.89 2303567.89 32.70 58.64 1624432.11"},
        {150, "100000.00 100000.00 0.00 100000.00 0.00 100.00 0.00"},
        {151, "100000.00 100000.00 0.00 100000.00 0.00 100.00 0.00"},
        {152, "100000.00 100000.00 0.00 100000.00 0.00 100.00 0.00"},
        {170, "4430000.00 4028000.00 1284567.89 2403567.89 31.89 59.67 1624432.11"},
        {180, "- - - 496432.11 - - -"},
        {190, "4430000.00 4028000.00 1284567.89 2900000.00 31.89 - -"},
        {200, "- 0.00 - 30000.00 - - -"},
        {201, "- 0.00 - 30000.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
    {6, 1000, {
        {1, "4250.00 3848.00 1284.57 2263.57 33.38 58.82 1584.43"},
        {2, "4250.00 3848.00 1284.57 2263.57 33.38 58.82 1584.43"},
        {3, "1200.00 1300.00 50.00 420.00 3.85 32.31 880.00"},
        {4, "1000.00 1100.00 50.00 400.00 4.55 36.36 700.00"},
        {5, "200.00 200.00 0.00 20.00 0.00 10.00 180.00"},
        {20, "50.00 48.00 0.00 9.00 0.00 18.75 39.00"},
        {21, "50.00 48.00 0.00 9.00 0.00 18.75 39.00"},
        {60, "3000.00 2500.00 1234.57 1834.57 49.38 73.38 665.43"},
        {61, "3000.00 2500.00 1234.57 1834.57 49.38 73.38 665.43"},
        {130, "80.00 80.00 0.00 40.00 0.00 50.00 40.00"},
        {131, "80.00 80.00 0.00 40.00 0.00 50.00 40.00"},
        {140, "4330.00 3928.00 1284.57 2303.57 32.70 58.64 1624.43"},
        {150, "100.00 100.00 0.00 100.00 0.00 100.00 0.00"},
        {151, "100.00 100.00 0.00 100.00 0.00 100.00 0.00"},
        {152, "100.00 100.00 0.00 100.00 0.00 100.00 0.00"},
        {170, "4430.00 4028.00 1284.57 2403.57 31.89 59.67 1624.43"},
        {180, "- - - 496.43 - - -"},
        {190, "4430.00 4028.00 1284.57 2900.00 31.89 - -"},
        {200, "- 0.00 - 30.00 - - -"},
        {201, "- 0.00 - 30.00 - - -"},
        {202, "- 0.00 - 0.00 - - -"},
    }},
};

// The plain form outside the state PR.
const std::set<int> LinhasSimples = {
    1,   2,   3,   4,   5,   6,   10,  11,  12,  13,  20,  21,  22,  23,  24,  25,  30,  31,  32,  33,
    40,  41,  42,  43,  44,  50,  51,  60,  61,  62,  63,  64,  65,  70,  71,  72,  73,  74,  80,  81,
    82,  83,  90,  91,  92,  100, 110, 111, 112, 113, 114, 115, 116, 117, 120, 121, 122, 123, 130, 131,
    132, 133, 134, 140, 150, 151, 152, 153, 160, 161, 162, 170, 180, 190, 200, 201, 202};

TEST_F(Anexo1Receita, ComputesEveryLineOfBimesters1_2And6InBothUnits)
{
    // Every case runs on the same dataset, which the caller never empties.
    std::map<int, QString> emReais;
    for (const Caso &caso : Casos) {
        SCOPED_TRACE(testing::Message() << "bimester " << caso.bimestre << ", R$" << caso.divisor);
        gera(caso.bimestre, caso.divisor);
        const auto obtidas = linhas();
        std::set<int> ordens;
        for (const auto &[ordem, valores] : obtidas) {
            ordens.insert(ordem);
            const auto esperada = caso.linhas.find(ordem);
            EXPECT_EQ(valores, esperada == caso.linhas.end() ? LinhaZerada : QString::fromLatin1(esperada->second))
                << "line " << ordem;
        }
        EXPECT_EQ(ordens, LinhasSimples);

        // Percentages come from the amounts in R$1: the same in R$1000, totals included.
        if (caso.divisor == 1) emReais = obtidas;
        for (cds.First(); caso.divisor != 1 && !cds.Eof(); cds.Next()) {
            const int ordem = cds.FieldByName("ORDEM").AsInteger();
            EXPECT_EQ(obtidas.at(ordem).section(u' ', 4, 5), emReais.at(ordem).section(u' ', 4, 5)) << "line " << ordem;
        }
    }
}

TEST_F(Anexo1Receita, TheDetailedFormForTheStatePRDetailsTaxesAndIntraBudgetRevenue)
{
    parametros.DETALHA_INTRA = QStringLiteral("S");
    parametros.UF_ENTE = QStringLiteral("PR");
    gera(2, 1);
    const auto obtidas = linhas();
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
        EXPECT_EQ(obtidas.at(ordem), QString::fromLatin1(valores)) << "line " << ordem;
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
    // The period query kept on the line names its bounds as parameters, never as text.
    ASSERT_TRUE(cds.Locate("ORDEM", 4001));
    const QString filtro = cds.FieldByName("FILTRO").AsString();
    EXPECT_TRUE(filtro.contains(QStringLiteral("BETWEEN :DATAI AND :DATAF"))) << qPrintable(filtro);
    EXPECT_FALSE(filtro.contains(QStringLiteral("2026"))) << qPrintable(filtro);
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
