// Annex IV's builder on the small ledger of ExercicioRGF.h. Hand-worked, own chart, in
// reais (PERIODO: the period's months, ACUMULADO: January to the period's end, the
// opening entries never counted as operations); no account counts in two lines of a total:
//
//   row  Q2 (May-Aug)          Q3 (Sep-Dec)
//   3         0.00 /      0.00   50,000.00 /  50,000.00   3412
//   13  300,000.00 / 200,000.00       0.00 / 200,000.00   341 but 3412 (line 3's)
//   1   300,000.00 / 200,000.00  50,000.00 / 250,000.00   2 + 5
//   19        0.00 /      0.00    5,000.00 /   5,000.00   342201
//   21    6,000.00 /  15,000.00       0.00 /  15,000.00   342101 (pension), every entity and link
//   22        0.00 /      0.00                            3421 but 342101 and 342102
//   23        0.00 /   1,000.00                           342102 (FGTS)
//   20    6,000.00 /  15,000.00                           21 + 22
//   18, 17  6,000.00 / 16,000.00                          19 + 20 + 23; 18 + 24 + 25
//   32  306,000.00 / 216,000.00                           1 + 17
#include "rgf/anexo04/uRGF_ANX4.h"

#include "rgf/TesteRGF.h"
#include "rreo/DumpAnexo.h"
#include "shell/Caminhos.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

const QStringList ColunasAnexo04Construtor = {QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO"), QStringLiteral("EXERC_ANT")};

class Anexo04Construtor : public teste::TesteRGF {
protected:
    void gera(const QString &tipo, int numero, int divisor = 1)
    {
        periodo(tipo, numero);
        // The second semester's dates run from January (the shared period routine).
        if (tipo == u"S" && numero == 2) parametros.DATAI = QDate(2026, 1, 1);
        parametros.DIVISOR = divisor;
        TRGF_ANX4::GeraQuadro(cdsOPC, progresso, tipo, parametros, dm);
    }
    QString opc(int ordem) { return linha(cdsOPC, ordem, ColunasAnexo04Construtor, QStringLiteral("ORDEM")); }

    ClientDataSet cdsOPC{QStringLiteral("cdsOPC")};
};

}  // namespace

// The whole-table check of every chart's line table is tests/anexos/TotaisDasContasTest.cpp.

// Both charts on a ledger with FGTS and pension installments and with external contracts
// under the audit court's other-operations account: every total counts each account once.
// Own chart, second quadrimester (up to August): pension 15,000.00 in line 21, FGTS
// 1,000.00 in line 23 and nothing left for line 22, so 20 = 15,000.00, 18 = 17 = 16,000.00.
// Audit court's chart, the same period, where every movement falls (PERIODO = ACUMULADO):
//   15  100,000.00  22212 (212220204 is line 16's)    16  40,000.00  212220204
//   6   125,000.00  13 + 15 (21161 25,000.00)         5   165,000.00 6 + 16
//   1   145,000.00  2 (22211 -20,000.00) + 5
//   24    8,000.00  2224401 (pension)   25  2,000.00  2224403   26  3,000.00  2224404 (FGTS)
//   23   10,000.00  24 + 25             21 = 20  13,000.00       40  158,000.00  1 + 20
TEST_F(Anexo04Construtor, EveryTotalCountsEachAccountOnceOnBothCharts)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('212220204', 'CONTRATOS EXTERNOS', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222440100', 'PARCELAMENTO PREVIDENCIARIO', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222440300', 'PARCELAMENTO PIS', 'C', 'A');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES ('222440400', 'PARCELAMENTO FGTS', 'C', 'A');
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (11, 1, 1, '212220204', '20.06.2026', 10, 0, 40000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (12, 1, 1, '222440100', '10.05.2026', 10, 0, 8000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (13, 1, 1, '222440300', '10.08.2026', 10, 0, 2000.00);
INSERT INTO CONDIA_TCE (SEQUENCIA, EMPRESA, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (14, 1, 1, '222440400', '15.07.2026', 10, 0, 3000.00);
)"),
                                     QStringLiteral("tce"));
    struct Caso {
        const char *plano;
        std::map<int, const char *> linhas;
    };
    const std::vector<Caso> casos = {
        {"N", {{21, "6000.00 15000.00"}, {22, "0.00 0.00"}, {23, "0.00 1000.00"}, {20, "6000.00 15000.00"},
               {18, "6000.00 16000.00"}, {17, "6000.00 16000.00"}, {1, "300000.00 200000.00"}}},
        {"S", {{15, "100000.00 100000.00"}, {16, "40000.00 40000.00"}, {6, "125000.00 125000.00"},
               {5, "165000.00 165000.00"}, {1, "145000.00 145000.00"}, {24, "8000.00 8000.00"}, {25, "2000.00 2000.00"},
               {26, "3000.00 3000.00"}, {23, "10000.00 10000.00"}, {21, "13000.00 13000.00"},
               {20, "13000.00 13000.00"}, {40, "158000.00 158000.00"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.plano);
        estado.USA_PLANO_TCE = QString::fromLatin1(c.plano);
        gera(QStringLiteral("Q"), 2);
        for (const auto &[ordem, esperado] : c.linhas)
            EXPECT_EQ(linha(cdsOPC, ordem, {QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO")}, QStringLiteral("ORDEM")),
                      QString::fromLatin1(esperado))
                << "row " << ordem;
    }
}

TEST_F(Anexo04Construtor, OperationsOfThePeriodAndAccumulatedWithoutTheOpening)
{
    gera(QStringLiteral("Q"), 2);
    const std::map<int, const char *> q2 = {
        {3, "0.00 0.00 0.00"},          {13, "300000.00 200000.00 0.00"}, {11, "300000.00 200000.00 0.00"},
        {6, "300000.00 200000.00 0.00"}, {1, "300000.00 200000.00 0.00"}, {19, "0.00 0.00 0.00"},
        {21, "6000.00 15000.00 0.00"},   {22, "0.00 0.00 0.00"},          {23, "0.00 1000.00 0.00"},
        {20, "6000.00 15000.00 0.00"},   {18, "6000.00 16000.00 0.00"},   {17, "6000.00 16000.00 0.00"},
        {32, "306000.00 216000.00 0.00"},
        {26, "0.00 0.00 0.00"},
    };
    for (const auto &[ordem, esperado] : q2) EXPECT_EQ(opc(ordem), QString::fromLatin1(esperado)) << "row " << ordem;
    EXPECT_EQ(cdsOPC.RecordCount(), 32);

    gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(opc(3), QStringLiteral("50000.00 50000.00 0.00"));
    EXPECT_EQ(opc(13), QStringLiteral("0.00 200000.00 0.00"));
    EXPECT_EQ(opc(1), QStringLiteral("50000.00 250000.00 0.00"));

    // The second semester runs from January: the period is the accumulated.
    gera(QStringLiteral("S"), 2, 1000);
    for (cdsOPC.First(); !cdsOPC.Eof(); cdsOPC.Next())
        EXPECT_EQ(cdsOPC.FieldByName("PERIODO").AsCurrency(), cdsOPC.FieldByName("ACUMULADO").AsCurrency())
            << cdsOPC.FieldByName("ORDEM").AsInteger();
    EXPECT_EQ(opc(13), QStringLiteral("200.00 200.00 0.00"));
    EXPECT_EQ(cdsOPC.FieldByName("TIPOGERACAO").AsString(), QStringLiteral("S"));
}

// Every row of both charts, with and without SIGAP, against the golden files; a SIGAP run
// on the own chart adds the second row 16 and the opening column; the entity limits.
TEST_F(Anexo04Construtor, BothChartsSigapAndTheChosenEntity)
{
    struct Caso {
        const char *plano;
        bool sigap;
        int linhas;
    };
    for (const Caso &caso : {Caso{"N", false, 32}, Caso{"N", true, 33}, Caso{"S", false, 34}, Caso{"S", true, 34}}) {
        SCOPED_TRACE(testing::Message() << caso.plano << " sigap " << caso.sigap);
        estado.USA_PLANO_TCE = QString::fromLatin1(caso.plano);
        estado.MODO_SIGAP = caso.sigap;
        gera(QStringLiteral("Q"), 2);
        EXPECT_EQ(cdsOPC.RecordCount(), caso.linhas);
        EXPECT_GOLDEN(QStringLiteral("anexo04-%1-Q2%2.txt")
                          .arg(QLatin1String(caso.plano[0] == 'N' ? "proprio" : "tce"), QLatin1String(caso.sigap ? "-sigap" : "")),
                      teste::DumpAnexo(cdsOPC, std::array{"PERIODO", "ACUMULADO", "EXERC_ANT"}));
    }
    estado.USA_PLANO_TCE = QStringLiteral("N");
    estado.MODO_SIGAP = true;
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(opc(13), QStringLiteral("300000.00 200000.00 1000000.00"));
    EXPECT_EQ(opc(21), QStringLiteral("6000.00 15000.00 66000.00"));
    int linhas16 = 0;
    for (cdsOPC.First(); !cdsOPC.Eof(); cdsOPC.Next()) {
        if (cdsOPC.FieldByName("ORDEM").AsInteger() != 16) continue;
        ++linhas16;
        EXPECT_EQ(cdsOPC.FieldByName("PERIODO").AsCurrency(), Currency());
    }
    EXPECT_EQ(linhas16, 2);
    TRGF_ANX4::GravaSigap(cdsOPC);
    ClientDataSet sigap;
    sigap.LoadFromFile(ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(TRGF_ANX4::ArquivoSigap)));
    EXPECT_EQ(sigap.RecordCount(), 33);
    QStringList campos;
    for (const FieldDef &d : sigap.FieldDefs()) campos << d.name;
    EXPECT_EQ(campos.join(u','), QStringLiteral("ORDEM,GRUPO,LINHAMA,LINHAMS,NOME,EXPORTAR,PERIODO,ACUMULADO,PERC,"
                                                "SIGAPLRF_RO,TIPOGERACAO,EXERC_ANT"));

    estado.MODO_SIGAP = false;
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(opc(13), QStringLiteral("0.00 0.00 0.00"));
    EXPECT_EQ(opc(23), QStringLiteral("0.00 1000.00 0.00"));

    // The audit court's chart, hand-worked: 22212 borrowed in July, 2116 in May, 22211 paid in June.
    estado.EMPRESA_CAMARA.clear();
    estado.USA_PLANO_TCE = QStringLiteral("S");
    gera(QStringLiteral("Q"), 2);
    EXPECT_EQ(opc(15), QStringLiteral("100000.00 100000.00 0.00"));
    EXPECT_EQ(opc(4), QStringLiteral("-20000.00 -20000.00 0.00"));
    EXPECT_EQ(opc(6), QStringLiteral("125000.00 125000.00 0.00"));
    EXPECT_EQ(opc(40), QStringLiteral("105000.00 105000.00 0.00"));
    EXPECT_EQ(TRGF_ANX4::LinhaRCL(true), 30);
}
