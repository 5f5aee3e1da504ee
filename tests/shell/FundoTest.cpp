#include "shell/Fundo.h"

#include "platform/ErroAplicacao.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace q582;

namespace {

std::vector<bool> niveisEmUso()
{
    std::vector<bool> r;
    for (int n = 1; n <= TFrmFundo::Niveis; ++n) r.push_back(TFrmFundo::instancia(n) != nullptr);
    return r;
}

// A window that, once shown, runs its script and closes itself the way the script says.
class JanelaTesteFundo : public QDialog {
public:
    std::function<void(JanelaTesteFundo &)> aoMostrar;
    bool mostrada = false;
    std::vector<bool> niveisAoMostrar;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        mostrada = true;
        niveisAoMostrar = niveisEmUso();
        QTimer::singleShot(0, this, [this] {
            if (aoMostrar) aoMostrar(*this);
        });
    }
};

// A window whose preparation fails before it can be shown.
class JanelaQueFalha : public QDialog {
public:
    int exec() override { throw ErroAplicacao(QStringLiteral("Relatório sem período definido.")); }
};

// Never lets a fault leave a test stuck in a modal loop: after a generous wait every
// open dialog is closed and the test fails.
class Fundo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_guarda.setSingleShot(true);
        m_guarda.setInterval(20000);
        QObject::connect(&m_guarda, &QTimer::timeout, [] {
            ADD_FAILURE() << "janela modal não foi fechada";
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) d->done(0);
        });
        m_guarda.start();
    }
    void TearDown() override
    {
        m_guarda.stop();
        EXPECT_EQ(niveisEmUso(), std::vector<bool>(TFrmFundo::Niveis, false));
    }

    QTimer m_guarda;
};

const std::vector<bool> Livres(TFrmFundo::Niveis, false);

}  // namespace

TEST_F(Fundo, NestedLevelsResultsAndTheSixthCall)
{
    // Window k is shown over level k, opens window k + 1 the same way, records what that
    // returned, and closes in its own way.
    struct Nivel {
        std::function<void(QDialog &)> fecha;
        int esperado;
    };
    const std::vector<Nivel> niveis{
        {[](QDialog &d) { d.accept(); }, 1},   // the OK button
        {[](QDialog &d) { d.close(); }, 2},    // the close box
        {[](QDialog &d) { d.reject(); }, 2},   // a cancel button
        {[](QDialog &d) { d.done(6); }, 6},    // a window's own result passes through
        {[](QDialog &d) { d.accept(); }, 1},
    };
    std::vector<JanelaTesteFundo> janelas(niveis.size());
    std::vector<int> resultados(niveis.size(), -1);
    JanelaTesteFundo sexta;
    int resultadoSexta = -1;
    QRect areaFundo1;

    for (size_t k = 0; k < janelas.size(); ++k) {
        janelas[k].aoMostrar = [&, k](JanelaTesteFundo &j) {
            if (k == 0) areaFundo1 = TFrmFundo::instancia(1)->geometry();
            if (k + 1 < janelas.size())
                resultados[k + 1] = ExibeComFundo(janelas[k + 1], &j);
            else
                resultadoSexta = ExibeComFundo(sexta, &j);
            niveis[k].fecha(j);
        };
    }
    resultados[0] = ExibeComFundo(janelas[0]);

    for (size_t k = 0; k < janelas.size(); ++k) {
        SCOPED_TRACE(k + 1);
        std::vector<bool> esperado = Livres;
        for (size_t n = 0; n <= k; ++n) esperado[n] = true;
        EXPECT_EQ(janelas[k].niveisAoMostrar, esperado);
        EXPECT_EQ(resultados[k], niveis[k].esperado);
    }
    EXPECT_EQ(resultadoSexta, 0);
    EXPECT_FALSE(sexta.mostrada);
    EXPECT_EQ(areaFundo1, QGuiApplication::primaryScreen()->availableGeometry());
}

TEST_F(Fundo, AFailingWindowReleasesItsLevelAndIsReported)
{
    teste::DialogoRoteiro roteiro;
    JanelaTesteFundo primeira;
    JanelaQueFalha falha;
    int resultadoFalha = -1;
    std::vector<bool> niveisAposFalha;
    primeira.aoMostrar = [&](JanelaTesteFundo &j) {
        resultadoFalha = ExibeComFundo(falha, &j);
        niveisAposFalha = niveisEmUso();
        j.accept();
    };

    EXPECT_EQ(ExibeComFundo(primeira), 1);
    EXPECT_EQ(resultadoFalha, 2);
    std::vector<bool> soPrimeiro = Livres;
    soPrimeiro[0] = true;
    EXPECT_EQ(niveisAposFalha, soPrimeiro);
    ASSERT_EQ(roteiro.mostrados.size(), 1u);
    EXPECT_EQ(roteiro.mostrados[0].texto, QStringLiteral("Relatório sem período definido."));

    // The released level serves the next window.
    JanelaTesteFundo outra;
    outra.aoMostrar = [](JanelaTesteFundo &j) { j.accept(); };
    EXPECT_EQ(ExibeComFundo(outra), 1);
    EXPECT_EQ(outra.niveisAoMostrar, soPrimeiro);
}
