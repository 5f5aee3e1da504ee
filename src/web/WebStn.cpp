#include "web/WebStn.h"

#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

#include <unistd.h>

namespace q582 {

namespace {

// Whether this display gives an OpenGL context that can be made current. The engine's
// view draws through one, and a window holding such a view composes itself through one
// too: without it the main window is left unpainted, then black.
bool openGLUtilizavelWeb()
{
    QOffscreenSurface superficie;
    superficie.create();
    QOpenGLContext contexto;
    if (!superficie.isValid() || !contexto.create()) return false;
    const bool atual = contexto.makeCurrent(&superficie);
    if (atual) contexto.doneCurrent();
    return atual;
}

// Before the engine starts (the first view): its sandbox refuses to run as root, and
// where no OpenGL is to be had the view draws in software (the scene graph's software
// adaptation, the engine without its GPU process), so that the windows stay painted.
// The user's own settings of these variables are kept.
void preparaMotor()
{
    static bool preparado = false;
    if (preparado) return;
    preparado = true;
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !openGLUtilizavelWeb()) {
        qputenv("QT_QUICK_BACKEND", "software");
        QByteArray opcoes = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!opcoes.contains("--disable-gpu")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (opcoes + " --disable-gpu").trimmed());
    }
}

}  // namespace

// ---- Page ----------------------------------------------------------------------------------

PaginaWeb::PaginaWeb(QObject *pai) : QWebEnginePage(pai) {}

bool PaginaWeb::acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool quadroPrincipal)
{
    const bool daPagina = tipo == NavigationTypeLinkClicked || tipo == NavigationTypeFormSubmitted ||
                          (quadroPrincipal && tipo == NavigationTypeOther);  // a script, a select menu
    if (!daPagina) return true;  // what the rules asked for, and a frame's own loads
    if (!quadroPrincipal) return noQuadro ? noQuadro(url) : true;
    emit pedido(url);
    return false;
}

// ---- Page view -----------------------------------------------------------------------------

NavegadorWeb::NavegadorWeb(QWidget *pai) : QWebEngineView(pai)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    preparaMotor();
    m_pagina = new PaginaWeb(this);
    // The engine's own PDF viewer shows the annexes the menus link.
    m_pagina->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    m_pagina->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    setPage(m_pagina);
}

void NavegadorWeb::Mostra(const QUrl &url) { load(url); }

void NavegadorWeb::AbreExterno(const QUrl &url) { QDesktopServices::openUrl(url); }

QUrl NavegadorWeb::Anterior() const
{
    return history()->canGoBack() ? history()->backItem().url() : QUrl();
}

QUrl NavegadorWeb::Posterior() const
{
    return history()->canGoForward() ? history()->forwardItem().url() : QUrl();
}

void NavegadorWeb::Volta() { history()->back(); }

void NavegadorWeb::Avanca() { history()->forward(); }

// ---- Window --------------------------------------------------------------------------------

TForm1::TForm1(const QString &pastaPublica, QWidget *pai)
    : QWidget(pai), WebBrowser1(new NavegadorWeb(this)), m_navegacao(*WebBrowser1, pastaPublica)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Páginas"));

    URLs = new QComboBox(this);
    URLs->setObjectName(QStringLiteral("URLs"));
    URLs->setEditable(true);
    URLs->setInsertPolicy(QComboBox::NoInsert);  // the list holds only what the rules record
    URLs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnVolta = botao("btnVolta", QStringLiteral("Voltar"));
    btnAvanca = botao("btnAvanca", QStringLiteral("Avançar"));
    btnPrincipal = botao("btnPrincipal", QStringLiteral("Principal"));
    btnSair = botao("btnSair", QStringLiteral("Sair"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    m_painel0 = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_painel0, 1);

    auto *barra = new QHBoxLayout;
    barra->addWidget(btnVolta);
    barra->addWidget(btnAvanca);
    barra->addWidget(btnPrincipal);
    barra->addWidget(URLs, 1);
    barra->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->addLayout(barra);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(StatusBar1);

    connect(btnVolta, &QPushButton::clicked, this, [this] {
        m_navegacao.Volta();
        atualiza();
    });
    connect(btnAvanca, &QPushButton::clicked, this, [this] {
        m_navegacao.Avanca();
        atualiza();
    });
    connect(btnPrincipal, &QPushButton::clicked, this, [this] {
        m_navegacao.Principal();
        atualiza();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // As an MDI child the frame goes with it.
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
            moldura->close();
        else
            close();
    });
    // Enter in the address box, or picking an entry of its list.
    connect(URLs->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        m_navegacao.VaiPara(URLs->currentText());
        atualiza();
    });
    connect(URLs, &QComboBox::activated, this, [this](int indice) {
        m_navegacao.VaiPara(URLs->itemText(indice));
        atualiza();
    });
    // Links, select menus and scripts of the pages.
    connect(WebBrowser1->Pagina(), &PaginaWeb::pedido, this, [this](const QUrl &alvo) {
        m_navegacao.VaiPara(alvo);
        atualiza();
    }, Qt::QueuedConnection);
    WebBrowser1->Pagina()->noQuadro = [this](const QUrl &alvo) {
        const bool mostra = m_navegacao.NoQuadro(alvo);
        atualiza();
        return mostra;
    };
    // The browser frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TForm1::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_mostrado) return;
    m_mostrado = true;
    m_navegacao.Principal();
    atualiza();
}

void TForm1::atualiza()
{
    const NavegacaoWeb &n = m_navegacao;
    const QSignalBlocker bloqueio(URLs);
    for (int i = URLs->count(); i < n.lista.size(); ++i) URLs->addItem(n.lista[i]);
    if (n.selecionado >= 0) URLs->setCurrentIndex(n.selecionado);
    URLs->setEditText(n.endereco);
    m_painel0->setText(n.status);
}

void RegistraForm1()
{
    RegistroJanelas::registra(QStringLiteral("Form1"),
                              [](QWidget *dono) { return new TForm1(RetornaCaminho(QStringLiteral("AP")), dono); });
}

}  // namespace q582
