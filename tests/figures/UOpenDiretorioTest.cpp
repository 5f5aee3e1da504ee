// The folder picker's rules, driven without showing the window.

#include "shell/UOpenDiretorio.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// Drives the picker's logic object directly, with a temporary folder on disk and a recorder for
// the messages it raises. TEST_F builds a new fixture for each test, so the message counts run on
// within one test but not into the next.
class SeletorDiretorioTest : public ::testing::Test {
protected:
    // The separator is added because QTemporaryDir::path() comes without one; a child's name can
    // then be appended directly.
    QString raiz() const { return QDir::toNativeSeparators(pasta.path()) + QDir::separator(); }

    QTemporaryDir pasta;
    teste::DialogoRoteiro dialogos;
    SeletorDiretorio s;
};

const QString Invalido = QStringLiteral(u"Diretório Selecionado Não Existe ou Caminho Inválido!");

TEST_F(SeletorDiretorioTest, CurrentPathEndsWithASeparator)
{
    s.Seleciona(pasta.path());
    EXPECT_EQ(s.CaminhoAtual(), raiz());
    s.Seleciona(raiz());
    EXPECT_EQ(s.CaminhoAtual(), raiz());  // a root or a path that ends so stays as it is
    s.Seleciona(QStringLiteral("C:\\"));
    EXPECT_EQ(s.CaminhoAtual(), QStringLiteral("C:\\"));
}

TEST_F(SeletorDiretorioTest, SelectOnlyAnExistingFolder)
{
    s.DiretorioSelecionado = QStringLiteral("antes");
    for (const QString &ruim : {QStringLiteral("\\"), pasta.filePath(QStringLiteral("nao_existe"))}) {
        // Seleciona takes even a bad path without a message; the folder is checked only when
        // Selecionar confirms it.
        s.Seleciona(ruim);
        EXPECT_FALSE(s.Selecionar()) << ruim.toStdString();
    }
    // One message per bad path, so two in all. ASSERT stops here on a wrong count, before
    // mostrados[1] is indexed.
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, Invalido);
    // A refused path must leave the earlier choice intact, hence the "antes" set at the start.
    EXPECT_EQ(s.DiretorioSelecionado, QStringLiteral("antes"));

    s.Seleciona(pasta.path());
    EXPECT_TRUE(s.Selecionar());
    EXPECT_EQ(s.DiretorioSelecionado, raiz());
    // Sair empties even a choice already confirmed, unlike the window's close box.
    s.Sair();
    EXPECT_TRUE(s.DiretorioSelecionado.isEmpty());
}

TEST_F(SeletorDiretorioTest, NewAndDeletedFolders)
{
    s.Seleciona(pasta.path());
    s.NovaPasta(QStringLiteral("Nova Pasta"));
    EXPECT_TRUE(QDir(raiz() + QStringLiteral("Nova Pasta")).exists());
    EXPECT_TRUE(dialogos.mostrados.empty());
    s.NovaPasta(QStringLiteral("Nova Pasta"));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral(u"Diretório Já Existe!"));
    s.NovaPasta(std::nullopt);  // the name box was cancelled
    EXPECT_EQ(dialogos.mostrados.size(), 1u);

    // A folder that is not empty stays, without a word; an empty one goes.
    s.DeletarPasta();
    EXPECT_TRUE(QDir(raiz()).exists());
    EXPECT_EQ(dialogos.mostrados.size(), 1u);
    s.Seleciona(raiz() + QStringLiteral("Nova Pasta"));
    s.DeletarPasta();
    EXPECT_FALSE(QDir(raiz() + QStringLiteral("Nova Pasta")).exists());
    // The path now names a folder already gone, so this second delete raises the count from 1 to
    // 2.
    s.DeletarPasta();
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, Invalido);
}

// The close box leaves the choice as it was before showing.
TEST(TfrmOpenDiretorioTest, CloseBoxKeepsTheChoice)
{
    TfrmOpenDiretorio janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral(u"Selecione o Diretório"));
    janela.SetDiretorioSelecionado(QStringLiteral("/tmp/"));
    janela.show();
    janela.close();
    EXPECT_EQ(janela.DiretorioSelecionado(), QStringLiteral("/tmp/"));
}

}  // namespace
