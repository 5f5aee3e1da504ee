// The demo installation shows figures in every section of annexes II to IV at the third
// quadrimester: debt and pension debt, guarantees and counter-guarantees, credit
// operations subject to the limit (the external loan and the revenue anticipation).
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rreo/anexo06/uRREO_ANX6.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace q582;

// The demo's exercise at the third quadrimester (the sixth bimester for RREO annex VI),
// own chart, its pension link.
class DemoRGF : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.USA_PLANO_TCE = QStringLiteral("N");
        dm.Conexao.open(parametrosBanco());
        dm.LigaCadeiaClasse(dm.Conexao);
        p.DATAI = QDate(Ano, 9, 1);
        p.DATAF = QDate(Ano, 12, 31);
        p.ANO_REF = QString::number(Ano);
        p.UF_ENTE = QStringLiteral("SP");
        p.VINCULO_RPPS = QStringLiteral("003300");
        p.DIVISOR = 1;
    }
    static Currency valor(ClientDataSet &cds, const QString &chave, int linha, const char *coluna)
    {
        EXPECT_TRUE(cds.Locate(chave, linha)) << linha;
        return cds.FieldByName(coluna).AsCurrency();
    }

    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor p;
    ProgressoNulo progresso;
};

TEST_F(DemoRGF, EverySectionOfAnnexesIIToIVHasFigures)
{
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

// One debt, two statements: the demo's ledger follows its cash book and its debt accounts
// are all in RGF II's rows, so RGF II at the third quadrimester and RREO annex VI at the
// sixth bimester give the same debt, gross cash, deductions and net debt, at the close
// of the year before and at the year end. The external loan is in the debt.
TEST_F(DemoRGF, AnnexIIAndRREOAnnexVIGiveTheSameDebtAtTheYearEnd)
{
    p.DATAI = QDate(Ano, 11, 1);
    ClientDataSet dcl, nominal;
    TRGF_ANX2::GeraQuadro(dcl, progresso, QStringLiteral("Q"), 1, 3, p, dm);
    TRREO_ANX6::GeraQuadro(nominal, progresso, QStringLiteral("6"), 1, p, dm);
    // RGF II's row against annex VI's line: debt, gross cash, deductions, net debt.
    for (const auto &[ordem, seq] : {std::pair{1, 1}, std::pair{21, 3}, std::pair{20, 2}, std::pair{30, 6}}) {
        SCOPED_TRACE(testing::Message() << "row " << ordem << ", line " << seq);
        EXPECT_FALSE(valor(dcl, QStringLiteral("ORDEM"), ordem, "QUADR3").isZero());
        EXPECT_EQ(valor(dcl, QStringLiteral("ORDEM"), ordem, "EXER_ANT"), valor(nominal, QStringLiteral("SEQ"), seq, "EXER_ANT"));
        EXPECT_EQ(valor(dcl, QStringLiteral("ORDEM"), ordem, "QUADR3"), valor(nominal, QStringLiteral("SEQ"), seq, "BIM_ATUAL"));
    }
    EXPECT_EQ(valor(dcl, QStringLiteral("ORDEM"), 5, "QUADR3"), Currency(500000));
}

// One date, one value, on the demo: the net debt (RGF II row 30, annex VI line 6) of a
// date is the same in every quadrimester and semester of RGF II and every bimester of
// annex VI that prints it; the processed unpaid commitments (row 23, line 5) and the
// pension scheme's net debt and unpaid commitments (the pension table's rows 41 and 49 by
// LINHAMA, annex VI lines 28 and 27) too. Before, the close of 2025 read 3,476,860.01 in
// the first two quadrimesters and 3,965,360.91 in the third.
TEST_F(DemoRGF, TheNetDebtOfADateIsOneValueInEveryPeriodOfBothReports)
{
    // The last day of month `mes` (0: the close of the year before), ISO text.
    const auto fimDoMes = [](int mes) {
        return (mes == 0 ? QDate(Ano - 1, 12, 31) : QDate(Ano, mes, 1).addMonths(1).addDays(-1)).toString(Qt::ISODate);
    };
    using Colunas = std::vector<std::pair<const char *, int>>;  // column, its month-end
    std::map<std::string, std::map<QString, std::set<QString>>> figuras;  // figure, date: the values printed
    const auto guarda = [&](ClientDataSet &cds, const QString &chave, const std::vector<std::pair<std::string, int>> &linhas,
                            const Colunas &colunas) {
        for (const auto &[figura, linha] : linhas)
            for (const auto &[coluna, mes] : colunas)
                figuras[figura][fimDoMes(mes)].insert(valor(cds, chave, linha, coluna).toString(2));
    };
    ClientDataSet dcl, prev, nominal;
    for (const auto &[tipo, numero] : {std::pair{"Q", 1}, {"Q", 2}, {"Q", 3}, {"S", 1}, {"S", 2}}) {
        const int meses = *tipo == 'Q' ? 4 : 6;
        p.DATAI = QDate(Ano, (numero - 1) * meses + 1, 1);
        p.DATAF = QDate::fromString(fimDoMes(numero * meses), Qt::ISODate);
        TRGF_ANX2::GeraQuadro(dcl, progresso, QString::fromLatin1(tipo), 1, numero, p, dm);
        Colunas colunas{{"EXER_ANT", 0}};
        for (int k = 1; k <= numero; ++k) colunas.emplace_back(k == 1 ? "QUADR1" : k == 2 ? "QUADR2" : "QUADR3", k * meses);
        guarda(dcl, QStringLiteral("ORDEM"), {{"net debt", TRGF_ANX2::LinhaDCL}, {"unpaid", 23}}, colunas);
        // The pension table of every period of the year, whatever the one chosen.
        TRGF_ANX2_PR::PrevidenciaPorPeriodo(prev, progresso, QString::fromLatin1(tipo), Ano, p, dm);
        Colunas periodos{{"EXERC_ANT", 0}};
        for (int k = 1; k * meses <= 12; ++k) periodos.emplace_back(k == 1 ? "QUAD1" : k == 2 ? "QUAD2" : "QUAD3", k * meses);
        guarda(prev, QStringLiteral("LINHAMA"), {{"pension net debt", 41}, {"pension unpaid", 49}}, periodos);
    }
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        p.DATAI = QDate(Ano, 2 * bimestre - 1, 1);
        p.DATAF = QDate::fromString(fimDoMes(2 * bimestre), Qt::ISODate);
        TRREO_ANX6::GeraQuadro(nominal, progresso, QString::number(bimestre), 1, p, dm);
        guarda(nominal, QStringLiteral("SEQ"),
               {{"net debt", 6}, {"unpaid", TRREO_ANX6::LinhaRestos}, {"pension net debt", 28},
                {"pension unpaid", TRREO_ANX6::LinhaRestosPrevidencia}},
               {{"EXER_ANT", 0}, {"BIM_ANT", 2 * bimestre - 2}, {"BIM_ATUAL", 2 * bimestre}});
    }
    for (const auto &[figura, datas] : figuras)
        for (const auto &[data, valores] : datas)
            EXPECT_EQ(valores.size(), 1u) << figura << " " << data.toStdString() << ": "
                                          << QStringList(valores.begin(), valores.end()).join(u' ').toStdString();
}
