// The openers of the report windows: the SIGAP window's run mode holds exactly while the
// window it opens is prepared and shown.
#include "shell/JanelaRelatorio.h"

#include "platform/ErroAplicacao.h"
#include "shell/EstadoExecucao.h"
#include "shell/RegistroJanelas.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace q582;

namespace {

// A report window that notes the run mode when it is prepared and when it shows, then
// closes itself.
class JanelaTesteJanelaRelatorio : public JanelaRelatorio {
public:
    explicit JanelaTesteJanelaRelatorio(const EstadoExecucao &estado) : m_estado(estado) {}
    std::optional<bool> modoAoMostrar;

protected:
    void showEvent(QShowEvent *e) override
    {
        JanelaRelatorio::showEvent(e);
        modoAoMostrar = m_estado.MODO_SIGAP;
        QTimer::singleShot(0, this, [this] { reject(); });
    }

private:
    const EstadoExecucao &m_estado;
};

class AbreJanela : public ::testing::Test {
protected:
    EstadoExecucao estado;
    QPointer<JanelaTesteJanelaRelatorio> janela;
    std::optional<bool> modoAoMostrar;  // read from the window before the opener frees it
    RegistroTemporario registro{QStringLiteral("FormSigapTeste"), [this](QWidget *) {
                                    janela = new JanelaTesteJanelaRelatorio(estado);
                                    return janela.data();
                                }};

    PreparoJanela preparo(bool sigap, bool falhaAoPreparar = false)
    {
        PreparoJanela p;
        p.tag = 1;
        p.antesDeMostrar = [this, falhaAoPreparar](JanelaRelatorio &j) {
            auto &t = static_cast<JanelaTesteJanelaRelatorio &>(j);
            QObject::connect(&t, &QDialog::finished, [this, &t] { modoAoMostrar = t.modoAoMostrar; });
            if (falhaAoPreparar) throw ErroAplicacao(QStringLiteral("falha ao preparar"));
        };
        if (sigap) p.sigap = &estado;
        return p;
    }
};

TEST_F(AbreJanela, TheSigapOpenerSetsTheModeWhileTheWindowIsOpenOnly)
{
    AbreJanelaRelatorio(QStringLiteral("FormSigapTeste"), preparo(true));
    EXPECT_EQ(modoAoMostrar, std::optional<bool>(true));
    EXPECT_FALSE(estado.MODO_SIGAP);
    EXPECT_TRUE(janela.isNull());  // freed by the opener
}

TEST_F(AbreJanela, OtherOpenersLeaveTheModeAlone)
{
    for (const bool antes : {false, true}) {
        estado.MODO_SIGAP = antes;
        modoAoMostrar.reset();
        AbreJanelaRelatorio(QStringLiteral("FormSigapTeste"), preparo(false));
        EXPECT_EQ(modoAoMostrar, std::optional<bool>(antes));
        EXPECT_EQ(estado.MODO_SIGAP, antes);
    }
}

TEST_F(AbreJanela, AFailedPreparationEndsTheSigapModeAndFreesTheWindow)
{
    EXPECT_THROW(AbreJanelaRelatorio(QStringLiteral("FormSigapTeste"), preparo(true, true)), ErroAplicacao);
    EXPECT_FALSE(estado.MODO_SIGAP);
    EXPECT_TRUE(janela.isNull());
}

}  // namespace
