#include "shell/AguardeVista.h"

#include "support/QtPrinters.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// Notes whether a widget was painted.
class Pintura : public QObject {
public:
    explicit Pintura(QWidget *w) { w->installEventFilter(this); }
    bool pintou = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) pintou = true;
        return false;
    }
};

}  // namespace

TEST(AguardeVista, BarShownOnlyWhenThereAreStepsToShow)
{
    struct Caso {
        int maximo;
        bool barraVisivel;
    };
    for (const Caso &c : {Caso{1, false}, Caso{20, true}, Caso{0, true}}) {
        SCOPED_TRACE(c.maximo);
        TfrmAguardeVista aguarde;
        aguarde.progresso().setMaximo(c.maximo);
        aguarde.exibe();
        EXPECT_EQ(aguarde.PROGRESS->isVisible(), c.barraVisivel);
    }

    // A builder that sets its maximum once the window is up gets its bar.
    TfrmAguardeVista aguarde;
    aguarde.exibe();
    EXPECT_FALSE(aguarde.PROGRESS->isVisible());
    aguarde.progresso().setMaximo(72);
    EXPECT_TRUE(aguarde.PROGRESS->isVisible());
}

TEST(AguardeVista, DrivenByTheProgressInterfaceAndPaintedWhileTheWorkGoesOn)
{
    TfrmAguardeVista aguarde;
    aguarde.setCaption(QStringLiteral("Aguarde... \rGerando XML"));
    EXPECT_EQ(aguarde.lblCaption->text(), QStringLiteral("Aguarde... \nGerando XML"));
    Progresso &p = aguarde.progresso();
    p.setMaximo(20);
    aguarde.exibe();

    // The work runs on this thread and never returns to the event loop: the window
    // must be painted from the gauge's own steps.
    Pintura pintura(aguarde.PROGRESS);
    p.setTexto(QStringLiteral("Receitas"));
    p.avanca(5);
    EXPECT_EQ(aguarde.PROGRESS->value(), 5);
    EXPECT_EQ(aguarde.PROGRESS->maximum(), 20);
    EXPECT_EQ(aguarde.Lmens1->text(), QStringLiteral("Receitas"));
    EXPECT_TRUE(pintura.pintou);

    // More steps than the maximum leave the bar full.
    p.avanca(30);
    EXPECT_EQ(aguarde.PROGRESS->value(), 20);
}

TEST(AguardeVista, MostraAguardeShowsAStayOnTopBox)
{
    std::unique_ptr<QDialog> caixa = MostraAguarde();
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(caixa->isVisible());
    EXPECT_TRUE(caixa->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(caixa->isModal());
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Aguarde por favor!"));
    auto *rotulo = caixa->findChild<QLabel *>();
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Calculando... "));
}
