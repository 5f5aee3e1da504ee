// The module's help: the help file the build makes from help/, the topics the windows
// ask for, and the help window that ChamaAjuda opens.
#include "shell/Ajuda.h"

#include "fixture/InstalacaoTeste.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RotinasJanela.h"
#include "shell/VR384.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace q582;

namespace {

// The help file and its pages as the build leaves them beside the program.
const QString PastaAjuda = QStringLiteral(Q582_PASTA_AJUDA);
// The collection file (.qhc) and the compressed help file with the pages (.qch) belong together:
// with the second one missing, the help counts as damaged, as the PagesMissing case below expects.
const QStringList ArquivosAjuda{QStringLiteral("help_q582.qhc"), QStringLiteral("help_q582.qch")};

// Copies the built help file into `pasta` (a program folder).
void copiaAjuda(const QString &pasta)
{
    // A failed ASSERT here returns from this helper alone. The calling test carries on and then
    // fails at its own checks of the window.
    for (const QString &nome : ArquivosAjuda) {
        // QFile::copy refuses to overwrite, so a copy left in the folder has to go first.
        QFile::remove(QDir(pasta).filePath(nome));
        ASSERT_TRUE(QFile::copy(QDir(PastaAjuda).filePath(nome), QDir(pasta).filePath(nome))) << nome.toStdString();
    }
}

// Runs the event loop until `feito` holds (the help's contents and index are read in the
// background), for at most a few seconds.
bool espera(const std::function<bool()> &feito)
{
    // The deadline is 10000 ms. Each pass handles events for up to about 50 ms and then asks
    // again, so a condition that already holds returns without running the loop.
    QDeadlineTimer prazo(10000);
    while (!feito() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more after the loop, so that a condition met during the last pass still counts as
    // success.
    return feito();
}

// Leaves out the folder and the "#" part of the address. An empty URL gives an empty string, which
// is how kTopicos marks a topic without a page.
QString paginaDe(const QUrl &url) { return url.fileName(); }

// Clicks the page's first link to `destino`, as the user would; false when there is none.
bool clicaLink(QTextBrowser &pagina, const QString &destino)
{
    for (QTextBlock bloco = pagina.document()->begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment trecho = it.fragment();
            // The link is compared as written in the page, letter by letter: a relative
            // "RREO_IMPRIME.htm" matches, a full address to the same page does not.
            if (trecho.charFormat().anchorHref() != destino) continue;
            QTextCursor cursor(pagina.document());
            // One position past the start puts the cursor at the right edge of the link's first
            // character. The 2 pixels taken off below bring the point back inside that character.
            cursor.setPosition(trecho.position() + 1);
            pagina.ensureCursorVisible();
            pagina.setTextCursor(cursor);
            // cursorRect gives viewport coordinates, so the link must be scrolled into view before
            // the point is computed. Otherwise a link further down the page would give a point
            // outside the visible area.
            pagina.ensureCursorVisible();
            const QPointF ponto = pagina.cursorRect(cursor).center() - QPointF(2, 0);
            const QPointF global = pagina.viewport()->mapToGlobal(ponto);
            // The last button argument is the state after the event: the left button is down after
            // the press and none is down after the release. Both go to the viewport, which is the
            // widget that receives the mouse in a scroll area.
            QMouseEvent aperta(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent solta(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pagina.viewport(), &aperta);
            QCoreApplication::sendEvent(pagina.viewport(), &solta);
            // Leave at once: following the link loads another page into the same document, after
            // which the block and the fragment iterator are no longer valid.
            return true;
        }
    }
    return false;
}

// A program folder of its own; the help window of an earlier test is closed.
class Ajuda : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The help window outlives the call that opened it, so one left by an earlier test would
        // be reused with that test's folder. Deleting null does nothing when there is none.
        delete JanelaAjudaAberta();
        definePastaPrograma(pasta.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the window is gone by the time the
        // temporary folder is removed.
        delete JanelaAjudaAberta();
        // Keeps the path of a folder about to be deleted from reaching later tests.
        definePastaPrograma({});
    }

    QTemporaryDir pasta;
    teste::DialogoRoteiro dialogos;
};

struct CasoTopico {
    const char *topico;
    const char *pagina;  // empty: the file has no such page
    // Compared with the URL's fragment, without the "#"; empty when the topic names no place in
    // the page.
    const char *ancora;
};

// Every topic a window of the module asks for, and the other spellings a topic may come in.
const CasoTopico kTopicos[] = {
    {"::/VR384.htm", "VR384.htm", ""},
    {"::/RREO_577_ANEXO_I.htm", "RREO_577_ANEXO_I.htm", ""},
    {"::/rreo_577_anexo_i.HTM", "RREO_577_ANEXO_I.htm", ""},
    {"help_q582.chm::/VR384.htm#camara", "VR384.htm", "camara"},
    {"RREO_IMPRIME.htm", "RREO_IMPRIME.htm", ""},
    {"::/", "index.htm", ""},
    {"", "index.htm", ""},
    {"::/RREO_577_ANEXO_XXX.htm", "", ""},
};

}  // namespace

// Opens the built file directly, with no copy and no window. For example,
// "::/rreo_577_anexo_i.HTM" must give RREO_577_ANEXO_I.htm, so letter case is ignored and the
// file's own spelling comes back.
TEST_F(Ajuda, TopicsNameTheirPagesInTheBuiltHelpFile)
{
    ArquivoAjuda arquivo(QDir(PastaAjuda).filePath(NomeArquivoAjuda()));
    ASSERT_TRUE(arquivo.valido());
    for (const CasoTopico &c : kTopicos) {
        SCOPED_TRACE(c.topico);
        const QUrl pagina = arquivo.Pagina(QString::fromUtf8(c.topico));
        EXPECT_EQ(paginaDe(pagina), QString::fromUtf8(c.pagina));
        EXPECT_EQ(pagina.fragment(), QString::fromUtf8(c.ancora));
        // The unknown topic yields an empty URL, which has no content to read.
        if (!pagina.isEmpty()) {
            EXPECT_TRUE(arquivo.Conteudo(pagina).contains("<h2>"));
        }
    }
}

TEST_F(Ajuda, ChamaAjudaShowsTheTopicInTheHelpWindowAndReusesIt)
{
    copiaAjuda(pasta.path());
    ChamaAjuda(QStringLiteral("::/VR384.htm"));
    EXPECT_TRUE(dialogos.mostrados.empty());
    // A QPointer turns null if the window is destroyed. The comparison after the second call
    // therefore proves reuse, where a plain pointer could match a new window at the same address.
    QPointer<JanelaAjuda> janela = JanelaAjudaAberta();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("VR384.htm"));
    EXPECT_TRUE(janela->Pagina->toPlainText().contains(QStringLiteral("Entidade Câmara")));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Ajuda do Q582 - Janela principal"));

    ChamaAjuda(QStringLiteral("::/RREO_577_ANEXO_I.htm"));
    EXPECT_EQ(JanelaAjudaAberta(), janela.data());
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("RREO_577_ANEXO_I.htm"));
    EXPECT_TRUE(janela->Pagina->toPlainText().contains(QStringLiteral("Bimestre de Referência")));
    // The page's own links lead to the other pages of the file.
    ASSERT_TRUE(clicaLink(*janela->Pagina, QStringLiteral("RREO_IMPRIME.htm")));
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("RREO_IMPRIME.htm"));
    EXPECT_TRUE(janela->Pagina->toPlainText().contains(QStringLiteral("dezoito anexos")));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

// An unknown topic is not treated as a broken file: the window opens and the message appears as
// its page, with no dialog.
TEST_F(Ajuda, ATopicTheFileLacksIsNamedInTheWindow)
{
    copiaAjuda(pasta.path());
    ChamaAjuda(QStringLiteral("::/RREO_577_ANEXO_XXX.htm"));
    JanelaAjuda *janela = JanelaAjudaAberta();
    ASSERT_NE(janela, nullptr);
    const QString texto = janela->Pagina->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tópico não encontrado"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RREO_577_ANEXO_XXX.htm")));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Ajuda, ContentsAndIndexOpenTheirPages)
{
    copiaAjuda(pasta.path());
    ChamaAjuda(QString());
    JanelaAjuda *janela = JanelaAjudaAberta();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("index.htm"));

    auto *conteudo = janela->findChild<QTreeView *>(QStringLiteral("Conteudo"));
    ASSERT_NE(conteudo, nullptr);
    QAbstractItemModel *modelo = conteudo->model();
    // Waits for the root's children as well as the root, because the first child is read just
    // below.
    ASSERT_TRUE(espera([&] { return modelo->rowCount() > 0 && modelo->rowCount(modelo->index(0, 0)) > 0; }));
    const QModelIndex raiz = modelo->index(0, 0);
    EXPECT_EQ(raiz.data().toString(), QStringLiteral("Ajuda do Q582"));
    const QModelIndex principal = modelo->index(0, 0, raiz);
    EXPECT_EQ(principal.data().toString(), QStringLiteral("Janela principal"));
    // Emitting the view's signal takes the place of the user's double click or Enter on the row.
    emit conteudo->activated(principal);
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("VR384.htm"));

    auto *indice = janela->findChild<QListView *>(QStringLiteral("Indice"));
    ASSERT_NE(indice, nullptr);
    QAbstractItemModel *verbetes = indice->model();
    ASSERT_TRUE(espera([&] { return verbetes->rowCount() > 0; }));
    // Searches the whole list from its first row and stops at the first exact match, so a size of
    // 1 means the entry was found, not that it is unique.
    const QModelIndexList balanco =
        verbetes->match(verbetes->index(0, 0), Qt::DisplayRole, QStringLiteral("Balanço Orçamentário"), 1,
                        Qt::MatchExactly);
    ASSERT_EQ(balanco.size(), 1);
    emit indice->activated(balanco.first());
    EXPECT_EQ(paginaDe(janela->Pagina->source()), QStringLiteral("RREO_577_ANEXO_I.htm"));
}

TEST_F(Ajuda, WhileAModalWindowIsOpenTheHelpWindowIsItsOwn)
{
    copiaAjuda(pasta.path());
    auto modal = std::make_unique<QDialog>();
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    ASSERT_EQ(QApplication::activeModalWidget(), modal.get());

    ChamaAjuda(QStringLiteral("::/RREO_577_ANEXO_I.htm"));
    QPointer<JanelaAjuda> janela = JanelaAjudaAberta();
    ASSERT_TRUE(janela);
    // An application-modal dialog blocks input to other windows except its own children. Without
    // this parent the help would be visible but could not be used.
    EXPECT_EQ(janela->parentWidget(), modal.get());
    // Having a parent must not embed the help in the dialog: it stays a top-level window.
    EXPECT_TRUE(janela->isWindow());
    EXPECT_TRUE(janela->isVisible());

    // The window goes with its owner; the next call makes a new one.
    modal.reset();
    // Destroying the dialog deletes its child window, and the QPointer shows it. ChamaAjuda must
    // not hold on to the old window either, as the next call checks.
    EXPECT_FALSE(janela);
    ChamaAjuda(QStringLiteral("::/VR384.htm"));
    ASSERT_NE(JanelaAjudaAberta(), nullptr);
    EXPECT_EQ(JanelaAjudaAberta()->parentWidget(), nullptr);
    EXPECT_EQ(paginaDe(JanelaAjudaAberta()->Pagina->source()), QStringLiteral("VR384.htm"));
}

TEST_F(Ajuda, AHelpFileThatCannotBeReadGivesAWarningAndNoWindow)
{
    struct Caso {
        const char *nome;
        std::function<void(const QString &pasta)> prepara;
    };
    const Caso casos[] = {
        {"NotACollection",
         [](const QString &p) {
             // The name is right but the content is plain text, so finding the file is not enough:
             // opening it has to fail.
             QFile f(QDir(p).filePath(QStringLiteral("help_q582.qhc")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("isto não é um arquivo de ajuda");
         }},
        {"PagesMissing",
         [](const QString &p) {
             copiaAjuda(p);
             QFile::remove(QDir(p).filePath(QStringLiteral("help_q582.qch")));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new folder for each case, so the files prepared for one cannot affect the next.
        QTemporaryDir outra;
        definePastaPrograma(outra.path() + QLatin1Char('/'));
        c.prepara(outra.path());
        // The dialog record is shared by the cases; without clearing it, the second would count
        // two messages.
        dialogos.mostrados.clear();
        ChamaAjuda(QStringLiteral("::/VR384.htm"));
        EXPECT_EQ(JanelaAjudaAberta(), nullptr);
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Arquivo de Ajuda"));
        EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Aviso);
        // The message names the .qhc file in both cases, even when the .qch is the one missing.
        // Lines are separated by "\r".
        EXPECT_EQ(dialogos.mostrados[0].texto,
                  QStringLiteral("O Arquivo de Ajuda S.T.N - Q582 não pôde ser aberto:\r") +
                      QDir(outra.path()).filePath(QStringLiteral("help_q582.qhc")) +
                      QStringLiteral("\r\rO arquivo está danificado ou incompleto. Instale-o novamente."));
    }
}

namespace {

// The demo installation with the help file in its program folder.
class AjudaPrincipal : public teste::InstalacaoTeste {
protected:
    void TearDown() override
    {
        // The order matters: the help window first, then the main window, then the data module the
        // main window was built on, and last the installation.
        delete JanelaAjudaAberta();
        janela.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipalQ582> janela;
};

}  // namespace

TEST_F(AjudaPrincipal, TheMainWindowsHelpButtonOpensItsTopic)
{
    copiaAjuda(pastaPrograma());
    dm = std::make_unique<Tdm>(estado);
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    janela = std::make_unique<TFrmPrincipalQ582>(*dm, opcoes);
    // Construction must not have asked for the program to end; otherwise there is no point in
    // showing the window and looking for its button.
    ASSERT_FALSE(janela->Finalizar());
    janela->show();

    auto *ajuda = janela->findChild<QToolButton *>(QStringLiteral("BitHelp"));
    ASSERT_NE(ajuda, nullptr);
    // click() runs the button's handler before returning, so the help window can be checked
    // without running the event loop.
    ajuda->click();
    JanelaAjuda *aberta = JanelaAjudaAberta();
    ASSERT_NE(aberta, nullptr);
    EXPECT_TRUE(aberta->isVisible());
    EXPECT_EQ(paginaDe(aberta->Pagina->source()), QStringLiteral("VR384.htm"));
    EXPECT_TRUE(dialogos.mostrados.empty());
}
