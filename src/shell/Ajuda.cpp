/*
 * Reads a Qt help collection and shows its pages in one window kept for the process. A topic is
 * cut down to a file path, looked up in a hash keyed by lower-case paths and turned into a qthelp
 * address, whose bytes the page view takes from the engine. The window owns the help file while
 * its views and browser borrow it, so the widgets must be destroyed first. The file is opened and
 * checked before a window is built around it.
 */
#include "shell/Ajuda.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace q582 {
namespace {

const QString TituloJanela = QStringLiteral("Ajuda do Q582");

// The page's file name in a topic: "::/VR384.htm" (also "help_q582.chm::/VR384.htm", as
// the suite's other modules wrote it) names "VR384.htm".
QString caminhoDoTopico(QString topico)
{
    topico = topico.trimmed();
    const qsizetype separador = topico.indexOf(QLatin1String("::"));
    // Text through the first "::" is dropped: in "help_q582.chm::/VR384.htm" the mark is at 13,
    // mid(15) leaves "/VR384.htm" and the loop takes the slash. An anchor stays in the result for
    // Pagina to split off.
    if (separador >= 0) topico = topico.mid(separador + 2);
    while (topico.startsWith(u'/') || topico.startsWith(u'\\')) topico.remove(0, 1);
    return topico.replace(u'\\', u'/');
}

// A page's path inside the help file: the address's path without its virtual folder.
QString caminhoNoArquivo(const QUrl &pagina)
{
    const QString caminho = pagina.path();
    // The search starts at 1 to pass the leading slash: "/ajuda/img/a.png" has its next slash at 6
    // and gives "img/a.png"; "/index.htm" has none and gives "index.htm".
    const qsizetype barra = caminho.indexOf(u'/', 1);
    return barra < 0 ? caminho.mid(1) : caminho.mid(barra + 1);
}

}  // namespace

QString NomeArquivoAjuda() { return QStringLiteral("help_q582.qhc"); }

// --- ArquivoAjuda ------------------------------------------------------------------

ArquivoAjuda::ArquivoAjuda(const QString &colecao) : m_colecao(colecao)
{
    m_motor = std::make_unique<QHelpEngine>(colecao);
    // Must precede setupData, which opens the collection in the mode set by then.
    m_motor->setReadOnly(true);
    // An early return here or below leaves m_valido false, and AbreAjuda then refuses the file.
    if (!QFileInfo(colecao).isFile() || !m_motor->setupData()) return;
    const QStringList documentos = m_motor->registeredDocumentations();
    if (documentos.isEmpty()) return;
    for (const QString &documento : documentos) {
        // The compressed pages the collection names must be there as well.
        if (!QFileInfo(m_motor->documentationFileName(documento)).isFile()) return;
        // The key holds neither namespace nor virtual folder, so if two registered documents share
        // a path, the one read later replaces the earlier.
        for (const QUrl &pagina : m_motor->files(documento, QString()))
            m_paginas.insert(caminhoNoArquivo(pagina).toLower(), pagina);
    }
    m_inicial = m_paginas.value(QStringLiteral("index.htm"));
    // QHash keeps no fixed order: without index.htm the first page is whichever entry comes up
    // first.
    if (m_inicial.isEmpty() && !m_paginas.isEmpty()) m_inicial = m_paginas.begin().value();
    m_valido = !m_inicial.isEmpty() && !Conteudo(m_inicial).isEmpty();
    if (m_valido) {
        // Contents and index are read in the background, ready when the window shows them.
        m_motor->contentModel()->createContents(QString());
        m_motor->indexModel()->createIndex(QString());
    }
}

// Defined here, where QHelpEngine is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ArquivoAjuda::~ArquivoAjuda() = default;

QUrl ArquivoAjuda::Pagina(const QString &topico) const
{
    const QString caminho = caminhoDoTopico(topico);
    // The anchor is split off before the lookup: "VR384.htm#camara" has its mark at 9, so
    // "vr384.htm" is the key and "camara" keeps its case. A topic that is only an anchor has no
    // file name and gives the plain first page.
    const qsizetype cerquilha = caminho.indexOf(u'#');
    const QString arquivo = cerquilha < 0 ? caminho : caminho.left(cerquilha);
    if (arquivo.isEmpty()) return m_inicial;
    QUrl pagina = m_paginas.value(arquivo.toLower());
    // The anchor goes on a found page only; set on an empty address it would make it non-empty,
    // and MostraTopico would take a missing page for a found one.
    if (!pagina.isEmpty() && cerquilha >= 0) pagina.setFragment(caminho.mid(cerquilha + 1));
    return pagina;
}

QByteArray ArquivoAjuda::Conteudo(const QUrl &pagina) const
{
    if (pagina.scheme() != QLatin1String("qthelp")) return {};
    return m_motor->fileData(pagina);
}

// --- NavegadorAjuda ----------------------------------------------------------------

NavegadorAjuda::NavegadorAjuda(const ArquivoAjuda &arquivo, QWidget *pai) : QTextBrowser(pai), m_arquivo(arquivo)
{
    setObjectName(QStringLiteral("Pagina"));
}

QVariant NavegadorAjuda::loadResource(int tipo, const QUrl &nome)
{
    // Pages and their pictures under the qthelp scheme come from the collection; other addresses
    // keep the browser's usual handling.
    if (nome.scheme() == QLatin1String("qthelp")) return m_arquivo.Conteudo(nome);
    return QTextBrowser::loadResource(tipo, nome);
}

// --- JanelaAjuda -------------------------------------------------------------------

JanelaAjuda::JanelaAjuda(std::unique_ptr<ArquivoAjuda> arquivo, QWidget *pai)
    : QWidget(pai, Qt::Window), m_arquivo(std::move(arquivo))
{
    // AjudaDoContexto compares this exact name to ignore F1 pressed inside the help, so the two
    // must change together.
    setObjectName(QStringLiteral("JanelaAjuda"));
    setWindowTitle(TituloJanela);
    QHelpEngine &motor = m_arquivo->Motor();

    auto *layout = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto botao = [&](const QString &nome, const QString &texto, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(this);
        b->setObjectName(nome);
        b->setText(texto);
        // SP_CustomBase serves as the mark for a button without an icon.
        if (icone != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        barra->addWidget(b);
        return b;
    };
    QToolButton *voltar = botao(QStringLiteral("btnVoltar"), QStringLiteral("Voltar"), QStyle::SP_ArrowBack);
    QToolButton *avancar = botao(QStringLiteral("btnAvancar"), QStringLiteral("Avançar"), QStyle::SP_ArrowForward);
    QToolButton *inicio = botao(QStringLiteral("btnInicio"), QStringLiteral("Início"), QStyle::SP_CustomBase);
    barra->addStretch(1);
    layout->addLayout(barra);

    auto *divisor = new QSplitter(this);
    Abas = new QTabWidget(divisor);
    Abas->setObjectName(QStringLiteral("Abas"));

    auto *conteudo = new QTreeView(Abas);
    conteudo->setObjectName(QStringLiteral("Conteudo"));
    conteudo->setHeaderHidden(true);
    // The view only borrows this model; the engine inside m_arquivo owns it.
    conteudo->setModel(motor.contentModel());
    Abas->addTab(conteudo, QStringLiteral("Conteúdo"));

    auto *aba = new QWidget(Abas);
    auto *lIndice = new QVBoxLayout(aba);
    lIndice->addWidget(new QLabel(QStringLiteral("Procurar:"), aba));
    auto *procura = new QLineEdit(aba);
    procura->setObjectName(QStringLiteral("Procura"));
    lIndice->addWidget(procura);
    auto *indice = new QListView(aba);
    indice->setObjectName(QStringLiteral("Indice"));
    indice->setModel(motor.indexModel());
    indice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lIndice->addWidget(indice);
    Abas->addTab(aba, QStringLiteral("Índice"));

    Pagina = new NavegadorAjuda(*m_arquivo, divisor);
    divisor->addWidget(Abas);
    divisor->addWidget(Pagina);
    // Extra width goes to the page, at position 1; the tabs keep theirs when the window grows.
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({220, 560});
    layout->addWidget(divisor, 1);

    voltar->setEnabled(false);
    avancar->setEnabled(false);
    connect(voltar, &QToolButton::clicked, Pagina, &QTextBrowser::backward);
    connect(avancar, &QToolButton::clicked, Pagina, &QTextBrowser::forward);
    connect(inicio, &QToolButton::clicked, this, [this] { mostra(m_arquivo->PaginaInicial()); });
    connect(Pagina, &QTextBrowser::backwardAvailable, voltar, &QToolButton::setEnabled);
    connect(Pagina, &QTextBrowser::forwardAvailable, avancar, &QToolButton::setEnabled);
    // Runs after a page is loaded, so documentTitle already belongs to the new page.
    connect(Pagina, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = Pagina->documentTitle();
        setWindowTitle(titulo.isEmpty() ? TituloJanela : TituloJanela + QStringLiteral(" - ") + titulo);
    });
    // A click and the platform's activation may both come for one choice: one visit.
    auto escolhe = [this](const QUrl &pagina) {
        if (pagina != Pagina->source()) mostra(pagina);
    };
    auto abreItem = [&motor, escolhe](const QModelIndex &i) {
        if (QHelpContentItem *item = motor.contentModel()->contentItemAt(i)) escolhe(item->url());
    };
    connect(conteudo, &QTreeView::activated, this, abreItem);
    connect(conteudo, &QTreeView::clicked, this, abreItem);
    auto abreVerbete = [&motor, escolhe](const QModelIndex &i) {
        // A keyword may lead to several pages; the first is opened, and none is when the list is
        // empty.
        const QList<QHelpLink> paginas = motor.documentsForKeyword(i.data().toString(), QString());
        if (!paginas.isEmpty()) escolhe(paginas.first().url);
    };
    connect(indice, &QListView::activated, this, abreVerbete);
    connect(indice, &QListView::clicked, this, abreVerbete);
    connect(procura, &QLineEdit::textChanged, this, [indice, &motor](const QString &texto) {
        // Filtering also returns the best match; making it current is what lets Enter open it
        // below.
        const QModelIndex i = motor.indexModel()->filter(texto);
        if (i.isValid()) indice->setCurrentIndex(i);
    });
    connect(procura, &QLineEdit::returnPressed, this, [indice, abreVerbete] {
        if (indice->currentIndex().isValid()) abreVerbete(indice->currentIndex());
    });

    resize(820, 600);
}

// Members are destroyed before the QWidget base deletes its children, so without this step the
// views would outlive the engine. Only direct children are listed because each takes its own
// descendants along; a full list would delete those twice.
JanelaAjuda::~JanelaAjuda()
{
    // The views show the help file's models: they go before the file does.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void JanelaAjuda::mostra(const QUrl &pagina)
{
    if (pagina.isEmpty()) return;
    Pagina->setSource(pagina, QTextDocument::HtmlResource);
}

void JanelaAjuda::MostraTopico(const QString &topico)
{
    // An empty address means the page is missing. The topic is then escaped, as it goes into HTML,
    // and both values are filled in by one arg call, so a "%2" inside the topic is not replaced.
    const QUrl pagina = m_arquivo->Pagina(topico);
    if (!pagina.isEmpty()) {
        mostra(pagina);
        return;
    }
    // A topic the file lacks (a help file older than the window): say so, in the window.
    Pagina->setHtml(QStringLiteral("<h3>Tópico não encontrado</h3><p>O Arquivo de Ajuda não tem a página "
                                   "\"%1\".</p><p>Consulte o <a href=\"%2\">Conteúdo</a> da Ajuda.</p>")
                        .arg(caminhoDoTopico(topico).toHtmlEscaped(), m_arquivo->PaginaInicial().toString()));
    // Set by hand, since setHtml does not emit the sourceChanged signal that sets the title for
    // real pages.
    setWindowTitle(TituloJanela + QStringLiteral(" - Tópico não encontrado"));
}

// --- The process's help window ------------------------------------------------------

namespace {

QPointer<JanelaAjuda> &janelaAtual()
{
    // QPointer turns null when the window is destroyed, also when a modal owner takes it along, so
    // the next AbreAjuda builds a new one.
    static QPointer<JanelaAjuda> janela;
    return janela;
}

}  // namespace

JanelaAjuda *JanelaAjudaAberta() { return janelaAtual().data(); }

bool AbreAjuda(const QString &arquivo, const QString &topico)
{
    QPointer<JanelaAjuda> &janela = janelaAtual();
    // QFileInfo compares the files rather than the spelling of their paths. The old window goes
    // before the new file is checked, so a refused file leaves no help window.
    if (janela && QFileInfo(janela->Arquivo().colecao()) != QFileInfo(arquivo)) delete janela.data();
    if (!janela) {
        auto ajuda = std::make_unique<ArquivoAjuda>(arquivo);
        if (!ajuda->valido()) return false;
        janela = new JanelaAjuda(std::move(ajuda));
        // A window without an owner would outlive the application object.
        static const bool encerra = [] {
            // Connected once, but it looks up the window at quitting time, so it also covers
            // windows made later.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete janelaAtual().data(); });
            return true;
        }();
        Q_UNUSED(encerra);
    }
    // A modal window blocks every window but its own: the help window becomes its own
    // while it is open (and goes with it).
    QWidget *dono = QApplication::activeModalWidget();
    if (dono == janela) dono = nullptr;
    // setParent hides the window and, without the Qt::Window flag, would embed it in its owner. It
    // is called only when the owner changes, and show below brings the window back.
    if (janela->parentWidget() != dono) janela->setParent(dono, Qt::Window);
    janela->MostraTopico(topico);
    janela->show();
    janela->raise();
    janela->activateWindow();
    return true;
}

}  // namespace q582
