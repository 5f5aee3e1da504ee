#include "platform/ArquivoTexto.h"

#include "platform/ErroAplicacao.h"
#include "support/DialogoRoteiro.h"
#include "support/LimiteTamanho.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using teste::LimiteDeTamanho;

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Characters Windows-1252 lacks are written as "?", as the programs that read the file
// expect, but never silently: one warning per file names it and the first such line.
TEST(ArquivoTexto, WritesWindows1252WithCrLfReplacingTheEarlierFile)
{
    teste::DialogoRoteiro dialogos;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("AN01-560.TXT");
    grava(caminho, QByteArray(500, 'x'));

    ArquivoTexto arquivo(caminho);
    arquivo.adicionaLinha("Ação");
    arquivo.adicionaLinha("€ 1,00 – “x”");
    arquivo.adicionaLinha("日本");
    arquivo.adicionaLinha("");
    arquivo.adicionaLinha("Δ núcleo");
    arquivo.grava();

    EXPECT_EQ(conteudo(caminho), QByteArray("A\xE7\xE3o\r\n"
                                            "\x80 1,00 \x96 \x93x\x94\r\n"
                                            "??\r\n"
                                            "\r\n"
                                            "? n\xFA" "cleo\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"AN01-560.TXT"});
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados.front().tipo, TipoDialogo::Aviso);
    EXPECT_EQ(dialogos.mostrados.front().texto,
              QStringLiteral("O arquivo %1 foi gravado com \"?\" no lugar de caracteres que o padrão Windows-1252 "
                             "não tem. Primeiro texto afetado (linha 3): \"日本\".")
                  .arg(QDir::toNativeSeparators(caminho)));

    // A file Windows-1252 writes whole says nothing.
    dialogos.mostrados.clear();
    ArquivoTexto semPerda(caminho);
    semPerda.adicionaLinha("Ação – “x”");
    semPerda.grava();
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST(ArquivoTexto, ALineBreakInsideALineIsRefused)
{
    ArquivoTexto arquivo("/tmp/AN02-560.TXT");
    arquivo.adicionaLinha("um");
    try {
        arquivo.adicionaLinha("dois\ntres");
        ADD_FAILURE();
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains("Linha 2 do arquivo /tmp/AN02-560.TXT"))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(arquivo.linhas(), QStringList{"um"});
}

TEST(ArquivoTexto, AFailedWriteKeepsTheEarlierFile)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("AN03-560.TXT");
    grava(caminho, "antigo\r\n");

    // A large file and one small enough to sit in a write buffer: a buffered save can
    // report success after a short write, so both sizes must fail and keep the old file.
    struct Caso { int linhas; rlim_t limite; };
    for (const Caso caso : {Caso{200, 4096}, Caso{30, 64}}) {
        ArquivoTexto arquivo(caminho);
        for (int i = 0; i < caso.linhas; ++i) arquivo.adicionaLinha(QString(100, u'9'));
        {
            LimiteDeTamanho limite(caso.limite);
            try {
                arquivo.grava();
                ADD_FAILURE() << "gravou além do limite de " << caso.limite;
            } catch (const ErroAplicacao &e) {
                EXPECT_TRUE(e.mensagem().contains(caminho)) << e.mensagem().toStdString();
            }
        }
        EXPECT_EQ(conteudo(caminho), "antigo\r\n");
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"AN03-560.TXT"});
    }

    // A target that cannot be a file at all.
    QDir(pasta.path()).mkdir("PASTA");
    ArquivoTexto naPasta(pasta.filePath("PASTA"));
    naPasta.adicionaLinha("x");
    EXPECT_THROW(naPasta.grava(), ErroAplicacao);
    EXPECT_TRUE(QFileInfo(pasta.filePath("PASTA")).isDir());
}
