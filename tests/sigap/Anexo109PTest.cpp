// The window "FrmImprime109P" on the demo installation: the first click computes
// without a question and previews; a later one asks "Deseja recalcular?" and with No
// shows the same tables from the stores; a failing computation shows its message, no
// preview, and leaves the wait box, the cursor and the stores as they were.
#include "fixture/InstalacaoTeste.h"
#include "support/DialogoRoteiro.h"

#include "platform/db/ScriptRunner.h"
#include "platform/report/PageModel.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/VerificadorLeiaute.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "sigap/Anexo109P.h"
#include "sigap/Armazens109P.h"
#include "generator/GeradorDemo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class Janela109P : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        estado.USA_PLANO_TCE = QStringLiteral("N");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    void TearDown() override
    {
        dm.reset();
        InstalacaoTeste::TearDown();
    }

    // Clicks the button of a fresh window, as the main window does; the dump of the
    // previewed document, or empty when there was no preview.
    QString clica()
    {
        TFrmImprime109P janela(*dm);
        QString dump;
        janela.Visualiza = [&](report::Report &r) {
            documento = report::layoutReport(r);
            dump = documento.dump();
        };
        janela.findChild<QPushButton *>(QStringLiteral("btncalcula"))->click();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        return dump;
    }

    QByteArray armazem(const QString &nome) const
    {
        QFile f(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    report::Document documento;   // the last one previewed
};

}  // namespace

TEST_F(Janela109P, ComputesOnceThenReusesTheStoresOnNo)
{
    const QString primeira = clica();
    EXPECT_TRUE(dialogos.mostrados.empty());  // no store yet: no question
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_TRUE(primeira.contains(QStringLiteral("ANEXO I-A")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("FONTE: QORA - Contabilidade")));
    const QByteArray a1 = armazem(anexo109p::A1Receita);
    ASSERT_FALSE(a1.isEmpty());

    dialogos.responde(BotaoNao);
    EXPECT_EQ(clica(), primeira);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Deseja recalcular?"));
    EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Calcular?"));
    EXPECT_EQ(armazem(anexo109p::A1Receita), a1);
}

// Every page of the seven sections carries its number in the whole document, and nothing
// prints over anything.
TEST_F(Janela109P, EveryPageIsNumberedAndNothingOverprints)
{
    ASSERT_FALSE(clica().isEmpty());
    ASSERT_GE(documento.pages.size(), 7u);
    report::VerificadorLeiaute verificador;
    const QString falhas = report::VerificadorLeiaute::relata(verificador.verifica(documento));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.toStdString();
    // With Q582_LEIAUTES_PDF naming a folder, the pages are saved there to be looked at.
    if (const QString pastaPdf = qEnvironmentVariable("Q582_LEIAUTES_PDF"); !pastaPdf.isEmpty())
        report::writePdf(documento, QDir(pastaPdf).filePath(QStringLiteral("anexo101.pdf")));
}

TEST_F(Janela109P, AFailedComputationShowsItsMessageAndKeepsTheStores)
{
    clica();
    const QByteArray a1 = armazem(anexo109p::A1Receita), a3 = armazem(anexo109p::A3Balanco);
    db::ScriptRunner(dm->Conexao).run(QStringLiteral("DROP PROCEDURE RECEITA_NIVEL;"), QStringLiteral("sem procedimento"));

    dialogos.responde(BotaoSim);  // recompute
    EXPECT_TRUE(clica().isEmpty());  // no preview
    ASSERT_EQ(dialogos.mostrados.size(), 2u);  // the question, then the error
    EXPECT_TRUE(dialogos.mostrados[1].texto.contains(QStringLiteral("RECEITA_NIVEL"), Qt::CaseInsensitive))
        << dialogos.mostrados[1].texto.toStdString();
    EXPECT_EQ(armazem(anexo109p::A1Receita), a1);
    EXPECT_EQ(armazem(anexo109p::A3Balanco), a3);
}

TEST_F(Janela109P, AnUnreadableStoreIsNamedAndRebuiltOnYes)
{
    clica();
    const QString a1 = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(anexo109p::A1Receita);
    {
        QFile f(a1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<DATAPACKET Version=\"2.0\"><METADATA>");  // cut short
    }
    dialogos.responde(BotaoNao);
    EXPECT_TRUE(clica().isEmpty());
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[1].texto.contains(anexo109p::A1Receita, Qt::CaseInsensitive))
        << dialogos.mostrados[1].texto.toStdString();

    dialogos.responde(BotaoSim);
    EXPECT_FALSE(clica().isEmpty());
    EXPECT_TRUE(armazem(anexo109p::A1Receita).startsWith("<?xml"));
}

TEST_F(Janela109P, AStateSPDemoShowsTheCourtsTrialBalance)
{
    // The demo of state SP: the court's chart drawn from the own chart's balances.
    gerador::GeradorDemo::aplicarEstado(dm->Conexao, QStringLiteral("SP"));
    estado.USA_PLANO_TCE = QStringLiteral("S");
    const QString dump = clica();
    EXPECT_TRUE(dump.contains(QStringLiteral("CAIXA"))) << dump.left(3000).toStdString();

    const anexo109p::Quadro balanco =
        anexo109p::LeArmazem(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(anexo109p::A3Balanco));
    ASSERT_FALSE(balanco.empty());
    Currency ativo, passivo;
    for (const anexo109p::LinhaQuadro &l : balanco) {
        EXPECT_TRUE(l.FILTRO.isEmpty() && l.CALCULO.isEmpty());
        const bool ehAtivo = l.NORDE == QLatin1String("310");
        EXPECT_EQ(ehAtivo, l.SEQ < 200) << l.SEQ;
        if (l.NOCAT.startsWith(QStringLiteral("     "))) (ehAtivo ? ativo : passivo) += l.VALOR;
    }
    // The synthetic lines carry the totals of the analytic ones, liabilities turned positive.
    EXPECT_EQ(balanco.front().VALOR, ativo);
    EXPECT_GT(passivo, Currency());
}
