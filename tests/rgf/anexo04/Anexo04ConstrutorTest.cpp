// Annex IV's builder on the small ledger of ExercicioRGF.h. Hand-worked, own chart, in
// reais (PERIODO: the period's months, ACUMULADO: January to the period's end, the
// opening entries never counted as operations):
//
//   row  Q2 (May-Aug)          Q3 (Sep-Dec)
//   3         0.00 /      0.00   50,000.00 /  50,000.00   3412
//   13  300,000.00 / 200,000.00  50,000.00 / 250,000.00   341 (3411 and 3412 both)
//   1   300,000.00 / 200,000.00 100,000.00 / 300,000.00   2 + 5
//   19        0.00 /      0.00    5,000.00 /   5,000.00   342201
//   21    6,000.00 /  15,000.00       0.00 /  15,000.00   342101, every entity and link
//   22        0.00 /   1,000.00; 23 the same              3421 but 342101; 342102
//   17    6,000.00 /  17,000.00                           18 + 24 + 25
//   32  306,000.00 / 217,000.00                           1 + 17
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

const QStringList Colunas = {QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO"), QStringLiteral("EXERC_ANT")};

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
    QString opc(int ordem) { return linha(cdsOPC, ordem, Colunas, QStringLiteral("ORDEM")); }

    ClientDataSet cdsOPC{QStringLiteral("cdsOPC")};
};

}  // namespace

TEST_F(Anexo04Construtor, OperationsOfThePeriodAndAccumulatedWithoutTheOpening)
{
    gera(QStringLiteral("Q"), 2);
    const std::map<int, const char *> q2 = {
        {3, "0.00 0.00 0.00"},          {13, "300000.00 200000.00 0.00"}, {11, "300000.00 200000.00 0.00"},
        {6, "300000.00 200000.00 0.00"}, {1, "300000.00 200000.00 0.00"}, {19, "0.00 0.00 0.00"},
        {21, "6000.00 15000.00 0.00"},   {22, "0.00 1000.00 0.00"},       {23, "0.00 1000.00 0.00"},
        {20, "6000.00 16000.00 0.00"},   {17, "6000.00 17000.00 0.00"},   {32, "306000.00 217000.00 0.00"},
        {26, "0.00 0.00 0.00"},
    };
    for (const auto &[ordem, esperado] : q2) EXPECT_EQ(opc(ordem), QString::fromLatin1(esperado)) << "row " << ordem;
    EXPECT_EQ(cdsOPC.RecordCount(), 32);

    gera(QStringLiteral("Q"), 3);
    EXPECT_EQ(opc(3), QStringLiteral("50000.00 50000.00 0.00"));
    EXPECT_EQ(opc(13), QStringLiteral("50000.00 250000.00 0.00"));
    EXPECT_EQ(opc(1), QStringLiteral("100000.00 300000.00 0.00"));

    // The second semester runs from January: the period is the accumulated.
    gera(QStringLiteral("S"), 2, 1000);
    for (cdsOPC.First(); !cdsOPC.Eof(); cdsOPC.Next())
        EXPECT_EQ(cdsOPC.FieldByName("PERIODO").AsCurrency(), cdsOPC.FieldByName("ACUMULADO").AsCurrency())
            << cdsOPC.FieldByName("ORDEM").AsInteger();
    EXPECT_EQ(opc(13), QStringLiteral("250.00 250.00 0.00"));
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
