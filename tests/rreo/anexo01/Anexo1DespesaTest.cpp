// Expenditure side of annex I on a small hand-made exercise (2026) whose figures are
// worked out by hand below.
//
//   appropriation 1 '3.1.90.11' (line 3): 100,000.00; credit +12,345.67 on 10.02
//     commitment 100 of 30,000.00 on 05.01, liquidated 10,000.00 on 31.01 and
//     5,000.00 on 15.04: 15,000.00 left unliquidated at year end
//   appropriation 2 '3.3.90.39' (line 5): 50,000.00; reduction -2,000.00 on 15.03
//     commitment 101 without a type, 9,000.00 on 10.03, liquidated in full on 30.04
//     reservation commitment 102 ('RD') 4,000.00 on 20.02, annulled 1,000.00 on 25.02
//     (movement 103): out of every sum while the module's RD parameter is 'F'
//   appropriation 3 '4.4.90.52' (line 11): 20,000.00, no movement
//   appropriation 4 '3.1.91.13' (intra-budget, line 40): 10,000.00; commitment 104 of
//     2,500.00 on 15.01, liquidated on 20.01
//   appropriation 5 '9.9.99.99' with no resource type (line 20): 5,000.00
//   appropriation 6 '4.6.90.76' (refinancing, line 62): 8,000.00; commitment 105 of
//     3,000.00 on 01.11, liquidated on 30.11
//   appropriations 7 '7.7.99.99' 3,000.00 and 8 '9.9.99.99' of the pension scheme
//     ('PR') 1,500.00, credit +500.00 on 05.05: the pension reserve (line 30)
//   budget revenue 200,000.00 on 10.01 and 1,234.56 on 15.12 (99,999.99 extra-budget
//     on 10.01 never counts)
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"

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

#include <map>

using namespace q582;

namespace {

const char *const ExercicioAnexo1Despesa = R"(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2026');
INSERT INTO PARAMEDU (ID, RD) VALUES (1, 'F');
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (1, '3.1.90.11.00', '11', 'NV', 'N', 100000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (2, '3.3.90.39.00', '39', 'NV', 'N', 50000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (3, '4.4.90.52.00', '52', 'NV', 'N', 20000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (4, '3.1.91.13.00', '13', 'NV', 'N', 10000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (5, '9.9.99.99.00', '99', NULL, 'N', 5000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (6, '4.6.90.76.00', '76', 'NV', 'N', 8000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (7, '7.7.99.99.00', '99', 'PR', 'N', 3000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (8, '9.9.99.99.00', '99', 'PR', 'N', 1500.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 12345.67);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 2, '15.03.2026', -2000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (3, 8, '05.05.2026', 500.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (100, 1, '05.01.2026', 30000.00, 'OR', NULL, '3.1.90.11.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (101, 2, '10.03.2026', 9000.00, NULL, NULL, '3.3.90.39.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (102, 2, '20.02.2026', 4000.00, 'RD', NULL, '3.3.90.39.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (103, 2, '25.02.2026', -1000.00, NULL, 102, '3.3.90.39.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (104, 4, '15.01.2026', 2500.00, 'OR', NULL, '3.1.91.13.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, TIPO) VALUES (105, 6, '01.11.2026', 3000.00, 'OR', NULL, '4.6.90.76.00', 'NV');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.01.2026', 10000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.04.2026', 5000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 101, '30.04.2026', 9000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 104, '20.01.2026', 2500.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 105, '30.11.2026', 3000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.01.00', 'N', 0);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '9999.00.00', 'S', 0);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.01.2026', 200000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 2, '10.01.2026', 99999.99);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '15.12.2026', 1234.56);
)";

// The columns a golden line shows, in this order.
const char *const ColunasAnexo1Despesa[] = {"DOT_ATUAL", "DEMP_PER",  "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM",
                               "DLIQ_PERC", "DEMP_PERC", "SALDO",     "RP_NAO_PROCESSADO"};

class Anexo1Despesa : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(ExercicioAnexo1Despesa), QStringLiteral("anexo I despesa"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void bimestre(int b)
    {
        parametros.DATAI = QDate(2026, 2 * b - 1, 1);
        parametros.DATAF = QDate(2026, 2 * b, 1).addMonths(1).addDays(-1);
    }
    // Runs the builder; its dump (see DumpAnexo.h).
    QString gera()
    {
        TRREO_ANX1_DESPESA::GeraQuadro(cds, progresso, parametros, dm);
        return teste::DumpAnexo(cds, ColunasAnexo1Despesa);
    }
    // The chosen lines of a dump, each as worked out by hand.
    void confere(const QString &dump, const QStringList &esperadas)
    {
        const auto linhas = teste::LinhasPorOrdem(dump);
        for (const QString &e : esperadas) {
            const int ordem = e.section(u' ', 0, 0).toInt();
            const auto it = linhas.find(ordem);
            ASSERT_NE(it, linhas.end()) << "linha " << ordem;
            EXPECT_EQ(it->second, e);
        }
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsAnexo1Despesa")};
    ProgressoNulo progresso{0};
};

// Every line of bimesters 1, 2 and 6 in both units, worked out by hand, is in the golden
// files (in thousands each amount of the reais divided once, the percentages the same).
TEST_F(Anexo1Despesa, GoldenBimestersInReaisAndThousands)
{
    for (const int b : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << "bimestre " << b);
        bimestre(b);
        parametros.DIVISOR = 1;
        const QString dumpReais = gera();
        EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo01-despesa"), b, 1), dumpReais);
        const auto reais = teste::LinhasPorOrdem(dumpReais);

        // The same dataset, not emptied by the caller, in thousands: the same lines once
        // each, every amount of a data line its figure in reais divided once, and the
        // same percentages.
        parametros.DIVISOR = 1000;
        const QString dumpMil = gera();
        EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo01-despesa"), b, 1000), dumpMil);
        for (const int ordem : {3, 5, 11, 20, 40, 62}) {
            ASSERT_TRUE(cds.Locate("ORDEM", ordem));
            const QStringList r = reais.at(ordem).split(u' ');
            for (int k = 0; k < int(std::size(ColunasAnexo1Despesa)); ++k) {
                const Currency emReais = *Currency::parse(r[k + 1]);
                const bool percentual = std::string_view(ColunasAnexo1Despesa[k]).ends_with("_PERC");
                EXPECT_EQ(cds.FieldByName(ColunasAnexo1Despesa[k]).AsCurrency(),
                          percentual ? emReais : ConstrutorAnexo::DivideArredonda(emReais, 1000))
                    << ordem << ' ' << ColunasAnexo1Despesa[k];
            }
        }
        // Every line's percentages, totals included, read the same in both units.
        for (const auto &[ordem, m] : teste::LinhasPorOrdem(dumpMil))
            EXPECT_EQ(m.split(u' ').mid(6, 2), reais.at(ordem).split(u' ').mid(6, 2)) << ordem;
    }
}

// Two appropriations of 1,499.00 make 3.00 thousand on the report, but the subtotal's
// share executed is taken from its 2,998.00: 10,000.00 liquidated reads 333.56% in both
// units (333.33% would be the rounded thousands').
TEST_F(Anexo1Despesa, TotalsKeepTheirPercentagesInThousands)
{
    for (const char *sql : {"UPDATE DESALD SET VALOR = 0", "UPDATE DESDIS SET DOTAC = 1499 WHERE FICHA IN (1, 2)"})
        db::Query(dm.Conexao, QString::fromLatin1(sql)).execute();
    bimestre(1);
    const QString esperada = QStringLiteral("2 %1 30000.00 30000.00 10000.00 10000.00 333.56 1000.67 %2 0.00");
    parametros.DIVISOR = 1;
    confere(gera(), {esperada.arg(QStringLiteral("2998.00"), QStringLiteral("-7002.00"))});
    parametros.DIVISOR = 1000;
    confere(gera(), {esperada.arg(QStringLiteral("3.00"), QStringLiteral("-7.00"))
                         .replace(QStringLiteral("30000.00"), QStringLiteral("30.00"))
                         .replace(QStringLiteral("10000.00"), QStringLiteral("10.00"))});
}

struct Opcao {
    const char *nome;
    void (*ajusta)(ParametrosConstrutor &, Tdm &);
    int bimestre;
    QStringList esperadas;
};

TEST_F(Anexo1Despesa, RunOptionsChangeWhatCountsAndHowItShows)
{
    const Opcao casos[] = {
        // Reservation commitments counted: 102 and its annulment enter line 5.
        {"RD", [](ParametrosConstrutor &, Tdm &dm) {
             db::Query(dm.Conexao, QStringLiteral("UPDATE PARAMEDU SET RD = 'T'")).execute();
         },
         1, {"5 50000.00 3000.00 3000.00 0.00 0.00 0.00 6.00 50000.00 0.00"}},
        // Commitments reported as liquidated: the liquidation columns repeat them, the
        // balance is the balance after commitments, and the unliquidated part, already
        // inside them, is not added again as unpaid commitments (line 80 neither).
        {"empenhado", [](ParametrosConstrutor &p, Tdm &) { p.EMPENHADO_LIQUIDADO = true; },
         6, {"3 112345.67 0.00 30000.00 0.00 30000.00 26.70 26.70 82345.67 0.00",
             "1 190345.67 0.00 39000.00 0.00 39000.00 20.49 20.49 149345.67 0.00",
             "80 208345.67 3000.00 44500.00 3000.00 44500.00 - - - -"}},
        // The state MS export keeps line 80's liquidations without the unpaid amount.
        {"MS", [](ParametrosConstrutor &p, Tdm &) { p.EXPORTA_MS = true; },
         6, {"80 208345.67 3000.00 44500.00 3000.00 29500.00 - - - -",
             "90 - - - - 171734.56 - - - -"}},
        // Detailed intra-budget block: line 40 gives way to lines 1001 to 1030, and the
        // subtotal is the same as with line 40 (the refinancing of line 62 stays out).
        {"intra", [](ParametrosConstrutor &p, Tdm &) { p.DETALHA_INTRA = QStringLiteral("S"); },
         1, {"1003 10000.00 2500.00 2500.00 2500.00 2500.00 25.00 25.00 7500.00 0.00",
             "1001 10000.00 2500.00 2500.00 2500.00 2500.00 25.00 25.00 7500.00 0.00",
             "50 201845.67 32500.00 32500.00 12500.00 12500.00 6.19 16.10 189345.67 0.00"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        parametros = {};
        db::Query(dm.Conexao, QStringLiteral("UPDATE PARAMEDU SET RD = 'F'")).execute();
        caso.ajusta(parametros, dm);
        bimestre(caso.bimestre);
        const QString dump = gera();
        confere(dump, caso.esperadas);
        EXPECT_EQ(teste::LinhasPorOrdem(dump).count(40), std::size_t(parametros.DETALHA_INTRA == u"S" ? 0 : 1));
    }
}

TEST_F(Anexo1Despesa, KeepsTheAnnexTextsAndTheCommitmentQuery)
{
    bimestre(6);
    gera();
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("GRUPO;ORDEM"));
    ASSERT_TRUE(cds.Locate("ORDEM", 4));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"     JUROS E ENCARGOS DA DíVIDA"));
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 92);
    // The last commitment query of a data line is kept, with the period's dates.
    const QString filtro = cds.FieldByName("FILTRO").AsString();
    EXPECT_TRUE(filtro.contains(QStringLiteral("CALCULA_APAGAR")) && filtro.contains(QStringLiteral("D.DATAE <= '31.12.2026'")))
        << filtro.toStdString();
    EXPECT_FALSE(filtro.contains(QStringLiteral(":DATA"))) << filtro.toStdString();
    ASSERT_TRUE(cds.Locate("ORDEM", 90));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"SUPERÁVIT (XIII)"));
    EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), 6);
    EXPECT_TRUE(cds.FieldByName("FILTRO").AsString().isEmpty());
}

}  // namespace

namespace {

class Anexo1DespesaDemo : public teste::InstalacaoTeste {};

// The demo exercise at year end: every section of the annex shows figures, and the
// whole table runs on the full schema (the unpaid-commitment procedure, the client
// record's year, the liquidation view).
TEST_F(Anexo1DespesaDemo, YearEndShowsFiguresInEverySection)
{
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, 11, 1);
    p.DATAF = QDate(Ano, 12, 31);
    ClientDataSet cds{QStringLiteral("cdsAnexo1Despesa")};
    ProgressoNulo progresso{0};
    TRREO_ANX1_DESPESA::GeraQuadro(cds, progresso, p, dm);
    for (const int ordem : {1, 3, 5, 11, 20, 30, 40, 62}) {
        ASSERT_TRUE(cds.Locate("ORDEM", ordem));
        EXPECT_GT(cds.FieldByName("DOT_ATUAL").AsCurrency(), Currency()) << ordem;
    }
    for (const int ordem : {1, 3, 40, 62}) {
        ASSERT_TRUE(cds.Locate("ORDEM", ordem));
        EXPECT_GT(cds.FieldByName("DLIQ_ACUM").AsCurrency(), Currency()) << ordem;
        EXPECT_GT(cds.FieldByName("DEMP_ACUM").AsCurrency(), Currency()) << ordem;
    }
    ASSERT_TRUE(cds.Locate("ORDEM", 1));
    EXPECT_GT(cds.FieldByName("RP_NAO_PROCESSADO").AsCurrency(), Currency());
    ASSERT_TRUE(cds.Locate("ORDEM", 90));
    EXPECT_FALSE(cds.FieldByName("DLIQ_ACUM").IsNull());

    // In thousands every line, totals included, keeps the percentages of R$1, although
    // the totals' amounts are sums of rounded thousands.
    std::map<int, QString> percentuais[2];
    for (const int divisor : {1, 1000}) {
        p.DIVISOR = divisor;
        TRREO_ANX1_DESPESA::GeraQuadro(cds, progresso, p, dm);
        auto &destino = percentuais[divisor == 1 ? 0 : 1];
        for (cds.First(); !cds.Eof(); cds.Next())
            destino[cds.FieldByName("ORDEM").AsInteger()] =
                cds.FieldByName("DLIQ_PERC").AsString() + u' ' + cds.FieldByName("DEMP_PERC").AsString();
    }
    EXPECT_EQ(percentuais[0], percentuais[1]);
}

}  // namespace
