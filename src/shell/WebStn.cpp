/*
 * Runs a small browser window over the site's local HTML pages. Each button, the address box and
 * each clicked link call NavegacaoWeb, which records the target in its own list, address and
 * status when it is the index or a year menu. It then has the view show the page, move through its
 * history or open the target externally. The window's handlers call atualiza afterwards to copy
 * that state onto the controls, because the rules send no signal of their own. Back and forward
 * rest on QTextBrowser's history, which is separate from the recorded list.
 */
#include "shell/WebStn.h"

#include "platform/Dialogo.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

namespace q582 {

namespace {

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta : pasta + u'/';
}

// The form kept in the list and compared by registravel. A local file becomes a plain path with
// "." and ".." resolved and no fragment, so links to two anchors of the index give one entry.
QString caminhoLimpo(const QUrl &url)
{
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : url.toString();
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------

NavegacaoWeb::NavegacaoWeb(VistaNavegador &vista, const QString &pastaPublica)
    : m_vista(vista), m_pastaPaginas(QDir::cleanPath(comBarra(pastaPublica) + QStringLiteral("PAGINA")))
{
}

// cleanPath left no slash at the end of m_pastaPaginas, so the slash is part of what is added
// here.
QString NavegacaoWeb::Inicio() const { return m_pastaPaginas + QStringLiteral("/STN_INDEX.htm"); }

void NavegacaoWeb::Principal()
{
    // The index then takes the same route as a typed address, so it is recorded like any other
    // page.
    endereco = Inicio();
    VaiPara(endereco);
}

void NavegacaoWeb::VaiPara(const QString &endereco)
{
    // The parameter hides the member of the same name, and Principal passes that very member.
    // Blank text does nothing.
    const QString texto = endereco.trimmed();
    if (texto.isEmpty()) return;
    // A path as typed, or an address with a scheme.
    VaiPara(QFileInfo(texto).isAbsolute() ? QUrl::fromLocalFile(texto) : QUrl::fromUserInput(texto));
}

void NavegacaoWeb::VaiPara(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) return;
    // Recording comes before the choice of viewer. For a PDF it changes nothing, so endereco still
    // holds the last recorded page and atualiza puts that back in the address box.
    antesDeNavegar(url);
    if (paginaDoSite(url))
        m_vista.Mostra(url);
    else
        m_vista.AbreExterno(url);
}

void NavegacaoWeb::Volta()
{
    // The target is read before moving, since the view's Anterior is relative to the current page.
    // When it is empty, the message is shown and the list, address and status stay as they were.
    const QUrl url = m_vista.Anterior();
    if (url.isEmpty()) {
        MensagemDlg(QStringLiteral("Fim das páginas anteriores"), TipoDialogo::Informacao, BotaoOk,
                    QStringLiteral("HomePage"));
        return;
    }
    // Recorded here because this move does not pass through VaiPara. Showing the page with Mostra
    // instead would add a new history entry and lose the pages ahead.
    antesDeNavegar(url);
    m_vista.Volta();
}

void NavegacaoWeb::Avanca()
{
    const QUrl url = m_vista.Posterior();
    if (url.isEmpty()) {
        MensagemDlg(QStringLiteral("Fim das páginas posteriores"), TipoDialogo::Informacao, BotaoOk,
                    QStringLiteral("HomePage"));
        return;
    }
    antesDeNavegar(url);
    m_vista.Avanca();
}

// Selects the target in the list, appending it only when it is absent. Index, 2023 RGF menu, index
// again leaves two entries, with selecionado going 0, 1, 0. Entries are added only at the end,
// which atualiza relies on.
void NavegacaoWeb::antesDeNavegar(const QUrl &url)
{
    if (!registravel(url)) return;
    const QString alvo = caminhoLimpo(url);
    selecionado = int(lista.indexOf(alvo));
    if (selecionado < 0) {
        lista << alvo;
        selecionado = int(lista.size()) - 1;
    }
    endereco = alvo;
    status = alvo;
}

bool NavegacaoWeb::registravel(const QUrl &url) const
{
    if (!url.isLocalFile()) return false;
    const QString alvo = caminhoLimpo(url);
    if (alvo.compare(Inicio(), Qt::CaseInsensitive) == 0) return true;
    // A year's menus: PAGINA/<year>/RGF_MENUP.htm and PAGINA/<year>/RREO_MENUP.htm.
    static const QRegularExpression menu(QStringLiteral("^/\\d{4}/(RGF|RREO)_MENUP\\.htm$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // With "/ap/PAGINA" as the folder, "/ap/PAGINA/2023/RGF_MENUP.htm" leaves
    // "/2023/RGF_MENUP.htm", which matches. A sibling such as "/ap/PAGINAS/2023/RGF_MENUP.htm"
    // also passes this prefix test, but leaves "S/2023/..." and fails the pattern's leading slash.
    if (!alvo.startsWith(m_pastaPaginas, Qt::CaseInsensitive)) return false;
    return menu.match(alvo.mid(m_pastaPaginas.size())).hasMatch();
}

bool NavegacaoWeb::paginaDoSite(const QUrl &url)
{
    // path() leaves out query and fragment, so "RGF_MENUP.HTM#topo" still gives "htm".
    const QString sufixo = QFileInfo(url.path()).suffix().toLower();
    return sufixo == QLatin1String("htm") || sufixo == QLatin1String("html");
}

// ---- Page view -----------------------------------------------------------------------------

NavegadorTexto::NavegadorTexto(QWidget *pai) : QTextBrowser(pai)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // Links go through the rules (list, status, PDFs to the system's viewer).
    setOpenLinks(false);
}

// setSource also enters the page in the browser's history, which Anterior and Posterior read.
void NavegadorTexto::Mostra(const QUrl &url) { setSource(url); }

void NavegadorTexto::AbreExterno(const QUrl &url) { QDesktopServices::openUrl(url); }

// historyUrl counts from the current page: -1 is the one before, 1 the one after. The empty QUrl
// is what NavegacaoWeb::Volta tests for.
QUrl NavegadorTexto::Anterior() const { return isBackwardAvailable() ? historyUrl(-1) : QUrl(); }

QUrl NavegadorTexto::Posterior() const { return isForwardAvailable() ? historyUrl(1) : QUrl(); }

void NavegadorTexto::Volta() { backward(); }

void NavegadorTexto::Avanca() { forward(); }

// ---- Window --------------------------------------------------------------------------------

TForm1::TForm1(const QString &pastaPublica, QWidget *pai)
    : QWidget(pai), WebBrowser1(new NavegadorTexto(this)), m_navegacao(*WebBrowser1, pastaPublica)
{
    // WebBrowser1 is declared before m_navegacao in the class, so the view already exists when the
    // rules take their reference to it. Swapping the two members would break that.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Páginas"));

    URLs = new QComboBox(this);
    URLs->setObjectName(QStringLiteral("URLs"));
    // Must come before the connection to lineEdit() below, as a combo box has a line edit only
    // while it is editable.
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
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl &alvo) {
        // A relative target is resolved against the page on show: "2023/RGF_MENUP.htm" clicked in
        // the index becomes a path under PAGINA that registravel accepts. An absolute target comes
        // back unchanged.
        m_navegacao.VaiPara(WebBrowser1->source().resolved(alvo));
        atualiza();
    });
    // The browser frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TForm1::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Show events come again when the window is hidden and reshown; without the flag each would
    // send the user back to the index.
    if (m_mostrado) return;
    m_mostrado = true;
    m_navegacao.Principal();
    atualiza();
}

void TForm1::atualiza()
{
    const NavegacaoWeb &n = m_navegacao;
    const QSignalBlocker bloqueio(URLs);
    // Adds only the entries the combo box lacks: with 2 shown and 3 in lista, just lista[2].
    // Positions therefore agree in both, and selecionado can serve as the combo's index.
    for (int i = URLs->count(); i < n.lista.size(); ++i) URLs->addItem(n.lista[i]);
    if (n.selecionado >= 0) URLs->setCurrentIndex(n.selecionado);
    // Set after the index, because selecting an entry overwrites the edit text.
    URLs->setEditText(n.endereco);
    m_painel0->setText(n.status);
}

void RegistraForm1()
{
    // The path is looked up when the function runs, not at registration. The window gets dono as
    // its parent and deletes itself on close.
    RegistroJanelas::registra(QStringLiteral("Form1"),
                              [](QWidget *dono) { return new TForm1(RetornaCaminho(QStringLiteral("AP")), dono); });
}

}  // namespace q582
