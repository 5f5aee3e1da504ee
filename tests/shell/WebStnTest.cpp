/*
 * Drives the page navigation twice: NavegacaoWeb alone over a fake page view, then the whole path
 * from the main window's button to the browser window and its real view. The fake keeps a readable
 * history, so what is shown can be compared with the recorded list, the selected entry and the
 * status text. Messages are captured by DialogoRoteiro, and an empty capture proves that none
 * appeared. The window test needs its page models, a PDF and the registered browser form in place
 * before the button is clicked.
 */
#include "shell/WebStn.h"

#include "fixture/InstalacaoTeste.h"
#include "generator/ModelosPaginas.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/PaginasTransparencia.h"
#include "shell/RegistroJanelas.h"
#include "shell/VR384.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace q582;

namespace {

// A page view with a plain history, as a browser keeps it.
class VistaFalsa : public VistaNavegador {
public:
    void Mostra(const QUrl &url) override
    {
        // Drops the pages ahead of the current one, as a visit after going back must: with three
        // pages and atual 0, one is kept, the new one is pushed and atual becomes 1. On the first
        // call atual is -1, so the resize is to 0.
        historico.resize(std::size_t(atual + 1));
        historico.push_back(url);
        atual = int(historico.size()) - 1;
    }
    // Kept apart from the history, so a test can tell a page handed to the system from one shown.
    void AbreExterno(const QUrl &url) override { externos.push_back(url); }
    // An empty QUrl means there is nothing in that direction; this holds at the first page and
    // before any page.
    QUrl Anterior() const override { return atual > 0 ? historico[std::size_t(atual - 1)] : QUrl(); }
    QUrl Posterior() const override
    {
        return atual + 1 < int(historico.size()) ? historico[std::size_t(atual + 1)] : QUrl();
    }
    // No range check here or in Avanca: the caller must first find Anterior() or Posterior()
    // non-empty.
    void Volta() override { --atual; }
    void Avanca() override { ++atual; }
    QUrl pagina() const { return atual >= 0 ? historico[std::size_t(atual)] : QUrl(); }

    std::vector<QUrl> historico;
    std::vector<QUrl> externos;
    int atual = -1;
};

// Ends with the slash, because PAGINA follows it directly in the paths below.
const QString kRaiz = QStringLiteral("/srv/qora/DADOS/");
const QString kIndice = QStringLiteral("/srv/qora/DADOS/PAGINA/STN_INDEX.htm");
const QString kMenuRgf = QStringLiteral("/srv/qora/DADOS/PAGINA/2026/RGF_MENUP.htm");
const QString kMenuRreo = QStringLiteral("/srv/qora/DADOS/PAGINA/2025/RREO_MENUP.htm");

TEST(NavegacaoWeb, RecordsOnlyTheIndexAndTheYearMenusItVisits)
{
    teste::DialogoRoteiro dialogos;
    VistaFalsa vista;
    NavegacaoWeb n(vista, kRaiz);
    n.Principal();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));
    // The view receives a file URL, while the list, the address and the status hold the plain
    // local path.
    EXPECT_EQ(n.lista, QStringList{kIndice});
    EXPECT_EQ(n.endereco, kIndice);
    EXPECT_EQ(n.status, kIndice);

    // Pages, links and PDFs that are not the index or a year's menu are not recorded.
    for (const char *outro : {"/srv/qora/DADOS/PAGINA/STN_ANOS.htm", "/srv/qora/DADOS/PAGINA/2026/RGF_ANX01.htm",
                              "/srv/qora/DADOS/PAGINA/2026/STN_RGF_ANX01_1QUAD.PDF",
                              "/srv/qora/OUTRO/2026/RGF_MENUP.htm", "/srv/qora/DADOS/PAGINA/RGF_MENUP.htm"})
        n.VaiPara(QUrl::fromLocalFile(QString::fromUtf8(outro)));
    // The last two addresses are near misses: one has a menu's name and year folder but lies under
    // OUTRO, the other lies in PAGINA without a year folder.
    EXPECT_EQ(n.lista, QStringList{kIndice});
    EXPECT_EQ(n.status, kIndice);
    // The PDF goes to the system's viewer, not to the page view.
    ASSERT_EQ(vista.externos.size(), 1u);
    EXPECT_TRUE(vista.externos[0].path().endsWith(QStringLiteral("STN_RGF_ANX01_1QUAD.PDF")));

    // Menus are appended; one visited again is selected, not added twice.
    n.VaiPara(QUrl::fromLocalFile(kMenuRgf));
    n.VaiPara(QStringLiteral("/srv/qora/DADOS/PAGINA/2026/../2025/rreo_menup.htm"));  // typed in the box
    // The typed path is stored with its ".." resolved but its lower case kept, so a menu is
    // recognised whatever its case.
    EXPECT_EQ(n.lista, QStringList({kIndice, kMenuRgf, QStringLiteral("/srv/qora/DADOS/PAGINA/2025/rreo_menup.htm")}));
    EXPECT_EQ(n.selecionado, 2);
    n.Principal();
    EXPECT_EQ(n.lista.size(), 3);
    // The index is found at its old place, 0, and the list stays at three entries.
    EXPECT_EQ(n.selecionado, 0);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST(NavegacaoWeb, BackAndForwardRecordTheirTargetAndSayWhenThereIsNothingLeft)
{
    teste::DialogoRoteiro dialogos;
    VistaFalsa vista;
    NavegacaoWeb n(vista, kRaiz);
    n.Principal();
    // The index is the only page, so both directions are empty: each call gives one message and
    // the view stays where it was.
    n.Volta();
    n.Avanca();
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Fim das páginas anteriores"));
    EXPECT_EQ(dialogos.mostrados[1].texto, QStringLiteral("Fim das páginas posteriores"));
    for (const PedidoDialogo &d : dialogos.mostrados) EXPECT_EQ(d.titulo, QStringLiteral("HomePage"));
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));

    n.VaiPara(QUrl::fromLocalFile(kMenuRreo));
    n.VaiPara(QUrl::fromLocalFile(QStringLiteral("/srv/qora/DADOS/PAGINA/2025/RREO_ANX01.htm")));
    // The view holds index, menu and annex page, with the annex current. The annex was never
    // recorded, yet it counts as a step in the history, so the first Volta lands on the menu and
    // the second on the index.
    n.Volta();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kMenuRreo));
    n.Volta();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));
    EXPECT_EQ(n.status, kIndice);
    EXPECT_EQ(n.selecionado, 0);
    n.Avanca();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kMenuRreo));
    EXPECT_EQ(n.status, kMenuRreo);
    // Still the two messages from the start: a move that succeeds says nothing.
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
}

// "Paginas" on the demo installation: the site is written, the browser opens on it.
class PaginasNaJanela : public teste::InstalacaoTeste {
protected:
    void TearDown() override
    {
        // The window was built over *dm, so it goes first, and both are gone before the base
        // fixture tears down.
        janela.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipalQ582> janela;
};

TEST_F(PaginasNaJanela, PaginasWritesTheSiteAndOpensTheBrowserOnTheIndex)
{
    gerador::EscreveModelosPaginas(RetornaCaminho(QStringLiteral("TD")), Ano);
    const QString pastaAno = RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PAGINA/%1/").arg(Ano);
    QDir().mkpath(pastaAno);
    {
        // Only the name matters, so the file stays empty; the inner block closes it before the
        // site is written. The page RREO_ANX01.htm must link to it and later show "6º Bimestre".
        QFile pdf(pastaAno + QStringLiteral("STN_RREO_ANX016.PDF"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    }
    RegistraForm1();
    dm = std::make_unique<Tdm>(estado);
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    janela = std::make_unique<TFrmPrincipalQ582>(*dm, opcoes);
    ASSERT_FALSE(janela->Finalizar());
    janela->show();

    // The click does its work before returning, so the files and the child window can be checked
    // at once, without an event loop.
    janela->BTN_NETClick();
    EXPECT_TRUE(dialogos.mostrados.empty());
    QFile menu(pastaAno + QStringLiteral("RREO_ANX01.htm"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    EXPECT_TRUE(menu.readAll().contains("STN_RREO_ANX016.PDF"));

    ASSERT_EQ(janela->mdiArea->subWindowList().size(), 1);
    QMdiSubWindow *filho = janela->mdiArea->subWindowList().first();
    EXPECT_TRUE(filho->isMaximized());
    auto *browser = qobject_cast<TForm1 *>(filho->widget());
    ASSERT_NE(browser, nullptr);
    // Cleaned because the box and the status label are compared with it as exact strings.
    const QString indice = QDir::cleanPath(RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PAGINA/STN_INDEX.htm"));
    EXPECT_EQ(browser->WebBrowser1->source(), QUrl::fromLocalFile(indice));
    EXPECT_TRUE(browser->WebBrowser1->toPlainText().contains(QStringLiteral("Exercícios publicados")));
    EXPECT_EQ(browser->URLs->count(), 1);
    EXPECT_EQ(browser->URLs->currentText(), indice);
    EXPECT_EQ(browser->StatusBar1->findChild<QLabel *>()->text(), indice);

    // Following the site's own links down to the year's RREO menu and an annex menu.
    for (const char *link : {"STN_ANOS.htm", "STN_2026.htm", "2026/RREO_MENUP.htm", "RREO_ANX01.htm"})
        emit browser->WebBrowser1->anchorClicked(QUrl(QString::fromLatin1(link)));
    // Each relative link is resolved against the page then shown, so the last one is found inside
    // 2026/. The links spell out 2026 while pastaAno is built from Ano, so both must name the same
    // year.
    EXPECT_TRUE(browser->WebBrowser1->source().path().endsWith(QStringLiteral("2026/RREO_ANX01.htm")));
    EXPECT_TRUE(browser->WebBrowser1->toPlainText().contains(QStringLiteral("6º Bimestre")));
    // Four links were followed, but only the year's menu joined the index in the box.
    ASSERT_EQ(browser->URLs->count(), 2);
    EXPECT_EQ(browser->URLs->itemText(1), QDir::cleanPath(pastaAno + QStringLiteral("RREO_MENUP.htm")));

    browser->btnAvanca->click();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Fim das páginas posteriores"));

    // "Sair" closes the browser and its frame.
    QPointer<QMdiSubWindow> moldura(filho);
    browser->btnSair->click();
    // A deferred deletion waits for the event loop, which does not run here, so the pending ones
    // are carried out by hand. After this, filho and browser dangle; only the QPointer may be
    // asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(moldura.isNull());
    // The registry is reached through static calls and outlives the fixture, so the form's
    // registration is replaced with an empty one.
    RegistroJanelas::registra(QStringLiteral("Form1"), {});
}

}  // namespace
