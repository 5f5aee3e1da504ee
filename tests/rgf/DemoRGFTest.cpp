// The demo installation shows figures in every section of annexes II to IV at the third
// quadrimester: debt and pension debt, guarantees and counter-guarantees, credit
// operations subject to the limit (the external loan and the revenue anticipation).
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "rgf/anexo04/uRGF_ANX4.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

#include <gtest/gtest.h>

using namespace q582;

class DemoRGF : public teste::InstalacaoTeste {};

TEST_F(DemoRGF, EverySectionOfAnnexesIIToIVHasFigures)
{
    EstadoExecucao estado;
    estado.USA_PLANO_TCE = QStringLiteral("N");
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, 9, 1);
    p.DATAF = QDate(Ano, 12, 31);
    p.ANO_REF = QString::number(Ano);
    p.UF_ENTE = QStringLiteral("SP");
    p.VINCULO_RPPS = QStringLiteral("003300");
    ProgressoNulo progresso;

    const auto valor = [](ClientDataSet &cds, const QString &chave, int linha, const char *coluna) {
        EXPECT_TRUE(cds.Locate(chave, linha)) << linha;
        return cds.FieldByName(coluna).AsCurrency();
    };
    ClientDataSet dcl, prev, dgc, opc;
    TRGF_ANX2::GeraQuadro(dcl, progresso, QStringLiteral("Q"), 1, 3, p, dm);
    for (const int linha : {1, 21, 90, 100, 120}) EXPECT_FALSE(valor(dcl, QStringLiteral("ORDEM"), linha, "QUADR3").isZero()) << linha;
    TRGF_ANX2_PR::GeraQuadro(prev, progresso, QStringLiteral("Q"), p, dm);
    for (const int linha : {2, 5, 7}) EXPECT_FALSE(valor(prev, QStringLiteral("SEQ"), linha, "BIM_ATUAL").isZero()) << linha;

    GarantiasAnx03::Cria_Tabela_Anx3_Q516(dgc, ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(GarantiasAnx03::Arquivo)),
                                          QStringLiteral("Q"), false);
    GarantiasAnx03::Gera_Despesa(dgc, QStringLiteral("Q"), 3, p, dm);
    for (const int linha : {5, 6, 15}) EXPECT_FALSE(valor(dgc, QStringLiteral("SEQ"), linha, "QUADR3").isZero()) << linha;
    EXPECT_FALSE(valor(dgc, QStringLiteral("SEQ"), 5, "EXER_ANT").isZero());
    dgc.Close();
    dgc.SetFileName({});

    TRGF_ANX4::GeraQuadro(opc, progresso, QStringLiteral("Q"), p, dm);
    for (const int linha : {3, 13}) EXPECT_FALSE(valor(opc, QStringLiteral("ORDEM"), linha, "PERIODO").isZero()) << linha;
    EXPECT_FALSE(valor(opc, QStringLiteral("ORDEM"), 1, "ACUMULADO").isZero());
}
