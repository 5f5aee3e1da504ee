#include "web/WebStn.h"

#include "fixture/InstalacaoTeste.h"
#include "generator/ModelosPaginas.h"
#include "rreo/RegistroRREO.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/JanelaRelatorio.h"
#include "shell/RegistroJanelas.h"
#include "shell/VR384.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace q582;

namespace {

// The engine works in its own process: the test lets the events run until `pronto` holds,
// with a bound far above what a page of the site takes, so a hung engine fails the test.
bool espera(const std::function<bool()> &pronto)
{
    QDeadlineTimer limite(60000);
    while (!pronto()) {
        if (limite.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

// Waits for the view to have loaded a page whose path ends with `fim`.
bool esperaPagina(NavegadorWeb &vista, const QString &fim)
{
    bool carregada = false;
    const auto conexao = QObject::connect(&vista, &QWebEngineView::loadFinished, [&](bool ok) { carregada = ok; });
    const bool ok = espera([&] { return vista.url().path().endsWith(fim) && carregada; }) ||
                    (vista.url().path().endsWith(fim) && espera([&] { return carregada; }));
    QObject::disconnect(conexao);
    return ok;
}

// The value of a script run on the page shown.
QVariant avalia(NavegadorWeb &vista, const QString &script)
{
    QVariant resultado;
    bool pronto = false;
    vista.page()->runJavaScript(script, [&](const QVariant &v) {
        resultado = v;
        pronto = true;
    });
    espera([&] { return pronto; });
    return resultado;
}

void gravaPdf(const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    QPainter pintor(&pdf);
    pintor.drawText(QPointF(100, 100), QStringLiteral("Anexo I"));
}

// "Paginas" on the demo installation: the site is written, the browser opens on it and
// follows the site's links and the annex menu's select menu down to a PDF.
class PaginasNaJanela : public teste::InstalacaoTeste {
protected:
    void TearDown() override
    {
        janela.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipalQ582> janela;
};

// Live widgets of a kind, wherever they are.
template <class T>
int vivosDoTipo()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<T *>(w)) ++n;
    return n;
}

// How much of a picture is black (0 to 1).
double fracaoPreta(const QImage &imagem)
{
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    qint64 pretos = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == 0) ++pretos;
    return rgb.isNull() ? 1.0 : double(pretos) / (double(rgb.width()) * rgb.height());
}

// Forty openings of "Paginas", each with an annex window opened and closed over it, the
// module open all along: every browser goes with its window (one view at a time), every
// annex window with its own, and the main window still paints.
TEST_F(PaginasNaJanela, FortyOpeningsLeaveNoViewBehindAndTheMainWindowPainted)
{
    gerador::EscreveModelosPaginas(RetornaCaminho(QStringLiteral("TD")), Ano);
    RegistraForm1();
    dm = std::make_unique<Tdm>(estado);
    RegistraJanelasRREO(*dm);
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    janela = std::make_unique<TFrmPrincipalQ582>(*dm, opcoes);
    ASSERT_FALSE(janela->Finalizar());
    janela->resize(1024, 700);
    janela->show();
    const double pretoAntes = fracaoPreta(janela->grab().toImage());

    for (int i = 0; i < 40; ++i) {
        janela->BTN_NETClick();
        ASSERT_EQ(janela->mdiArea->subWindowList().size(), 1) << i;
        auto *browser = qobject_cast<TForm1 *>(janela->mdiArea->subWindowList().first()->widget());
        ASSERT_NE(browser, nullptr) << i;
        EXPECT_EQ(vivosDoTipo<QWebEngineView>(), 1) << i;
        ASSERT_TRUE(esperaPagina(*browser->WebBrowser1, QStringLiteral("PAGINA/STN_INDEX.htm"))) << i;
        bool anexoAberto = false;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&anexoAberto] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<JanelaRelatorio *>(w); d && d->isVisible()) {
                    anexoAberto = true;
                    d->reject();
                }
        });
        fecha.start(10);
        AbreJanelaRelatorio(QStringLiteral("Form01"), 0, -1, janela.get());
        fecha.stop();
        EXPECT_TRUE(anexoAberto) << i;
        browser->btnSair->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(vivosDoTipo<QWebEngineView>(), 0) << i;
        EXPECT_EQ(vivosDoTipo<JanelaRelatorio>(), 0) << i;
    }
    // Painted as before the openings, never a black window.
    const double pretoDepois = fracaoPreta(janela->grab().toImage());
    EXPECT_LT(pretoDepois, 0.5);
    EXPECT_NEAR(pretoDepois, pretoAntes, 0.05);
    EXPECT_TRUE(dialogos.mostrados.empty());
    RegistroJanelas::registra(QStringLiteral("Form1"), {});
}

TEST_F(PaginasNaJanela, PaginasWritesTheSiteAndOpensTheBrowserOnTheIndex)
{
    gerador::EscreveModelosPaginas(RetornaCaminho(QStringLiteral("TD")), Ano);
    const QString pastaAno = RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PAGINA/%1/").arg(Ano);
    QDir().mkpath(pastaAno);
    const QString pdf = pastaAno + QStringLiteral("STN_RREO_ANX016.PDF");
    gravaPdf(pdf);
    RegistraForm1();
    dm = std::make_unique<Tdm>(estado);
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    janela = std::make_unique<TFrmPrincipalQ582>(*dm, opcoes);
    ASSERT_FALSE(janela->Finalizar());
    janela->show();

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
    const QString indice = QDir::cleanPath(RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PAGINA/STN_INDEX.htm"));
    NavegadorWeb &vista = *browser->WebBrowser1;
    ASSERT_TRUE(esperaPagina(vista, QStringLiteral("PAGINA/STN_INDEX.htm")));
    EXPECT_EQ(vista.url(), QUrl::fromLocalFile(indice));
    EXPECT_TRUE(avalia(vista, QStringLiteral("document.body.innerText")).toString().contains(
        QStringLiteral("Exercícios publicados")));
    EXPECT_EQ(browser->URLs->count(), 1);
    EXPECT_EQ(browser->URLs->currentText(), indice);
    EXPECT_EQ(browser->StatusBar1->findChild<QLabel *>()->text(), indice);

    // Following the site's own links (clicked in the page) down to the year's RREO menu
    // and an annex menu.
    for (const char *link : {"STN_ANOS.htm", "STN_2026.htm", "2026/RREO_MENUP.htm", "RREO_ANX01.htm"}) {
        const QString href = QString::fromLatin1(link);
        avalia(vista, QStringLiteral("document.querySelector('a[href=\"%1\"]').click()").arg(href));
        ASSERT_TRUE(esperaPagina(vista, href.section(u'/', -1))) << link;
    }
    EXPECT_TRUE(vista.url().path().endsWith(QStringLiteral("2026/RREO_ANX01.htm")));
    ASSERT_EQ(browser->URLs->count(), 2);
    EXPECT_EQ(browser->URLs->itemText(1), QDir::cleanPath(pastaAno + QStringLiteral("RREO_MENUP.htm")));

    // The annex menu is a select menu: the saved bimester is an option, and choosing it
    // shows its PDF in the browser (not recorded in the address list).
    EXPECT_EQ(avalia(vista, QStringLiteral("[...document.querySelectorAll('option')].filter(o => o.text)"
                                           ".map(o => o.value + '=' + o.text).join('|')"))
                  .toString(),
              QStringLiteral("RREO_MENUP.htm=Períodos|RREO_MENUP.htm=Não Disponivel|STN_RREO_ANX016.PDF=6º Bimestre"));
    avalia(vista, QStringLiteral("const s = document.querySelector('select'); s.value = 'STN_RREO_ANX016.PDF';"
                                 "s.dispatchEvent(new Event('change'))"));
    ASSERT_TRUE(esperaPagina(vista, QStringLiteral("STN_RREO_ANX016.PDF")));
    EXPECT_EQ(vista.url(), QUrl::fromLocalFile(pdf));
    EXPECT_EQ(browser->URLs->count(), 2);

    browser->btnAvanca->click();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Fim das páginas posteriores"));
    browser->btnVolta->click();
    ASSERT_TRUE(esperaPagina(vista, QStringLiteral("2026/RREO_ANX01.htm")));

    // A page with a frame, typed in the address box: a link followed inside the frame
    // stays there and is recorded as any navigation.
    const QString quadros = QDir::cleanPath(RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PAGINA/QUADROS.htm"));
    {
        QFile pagina(quadros);
        ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body><iframe name=\"anexo\" src=\"2026/RGF_ANX01.htm\"></iframe></body></html>");
    }
    browser->URLs->setEditText(quadros);
    emit browser->URLs->lineEdit()->returnPressed();
    ASSERT_TRUE(esperaPagina(vista, QStringLiteral("PAGINA/QUADROS.htm")));
    const QString noQuadro = QStringLiteral("frames[0].location.pathname");
    ASSERT_TRUE(espera([&] { return avalia(vista, noQuadro).toString().endsWith(QStringLiteral("RGF_ANX01.htm")); }));
    avalia(vista, QStringLiteral("frames[0].document.querySelector('a[href=\"RGF_MENUP.htm\"]').click()"));
    ASSERT_TRUE(espera([&] { return avalia(vista, noQuadro).toString().endsWith(QStringLiteral("RGF_MENUP.htm")); }));
    EXPECT_EQ(vista.url(), QUrl::fromLocalFile(quadros));
    ASSERT_EQ(browser->URLs->count(), 3);
    EXPECT_EQ(browser->URLs->itemText(2), QDir::cleanPath(pastaAno + QStringLiteral("RGF_MENUP.htm")));
    EXPECT_EQ(browser->StatusBar1->findChild<QLabel *>()->text(), browser->URLs->itemText(2));

    // "Sair" closes the browser and its frame.
    QPointer<QMdiSubWindow> moldura(filho);
    browser->btnSair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(moldura.isNull());
    RegistroJanelas::registra(QStringLiteral("Form1"), {});
}

}  // namespace
