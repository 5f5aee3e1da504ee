#include "platform/IniFile.h"

#include "platform/ErroAplicacao.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using q582::ErroAplicacao;
using q582::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString caminho(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

    QString escreve(const QString &nome, const QByteArray &bytes) const
    {
        QFile f(caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    static QByteArray le(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    QTemporaryDir m_dir;
};

// A configuration file as the suite writes it: Windows-1252, CRLF, comments,
// Windows paths, a key before any section, a repeated section.
const QByteArray Suite =
    "solta=fora\r\n"
    "; configuração da suíte\r\n"
    "[QORA]\r\n"
    "Ano=2014\r\n"
    "  Servidor =  SRV01  \r\n"
    "Caminho_Base_Dados=C:\\QORA_8\\DADOS\\\r\n"
    "Vazio=\r\n"
    "Aspas=\"  com espa\xE7os  \"\r\n"
    "Simples='x'\r\n"
    "Meia=\"x\r\n"
    "Entidade=Prefeitura de S\xE3o Jo\xE3o\r\n"
    "linha sem igual\r\n"
    "\r\n"
    "[Exportacao]\r\n"
    "PUBLICA=\\\\srv\\pub\\\r\n"
    "[qora]\r\n"
    "Ano=1999\r\n"
    "Extra=segunda\r\n";

TEST_F(IniFileTest, ReadsLikeTheProfileFunctions)
{
    const IniFile ini(escreve("QORA.INI", Suite));
    struct Caso {
        const char *secao, *chave, *esperado;
    };
    const Caso casos[] = {
        {"QORA", "Ano", "2014"},
        {"qora", "ANO", "2014"},                         // case-insensitive, first section wins
        {"QORA", "servidor", "SRV01"},                   // blanks around key and value
        {"QORA", "Caminho_Base_Dados", "C:\\QORA_8\\DADOS\\"},  // backslashes are plain
        {"QORA", "Vazio", ""},                           // present and empty: not the default
        {"QORA", "Aspas", "  com espaços  "},            // one pair of quotes dropped
        {"QORA", "Simples", "x"},
        {"QORA", "Meia", "\"x"},                         // unmatched quote kept
        {"QORA", "Entidade", "Prefeitura de São João"},  // Windows-1252
        {"QORA", "Extra", "<padrão>"},                   // only in the repeated section
        {"QORA", "solta", "<padrão>"},                   // before any section
        {"QORA", "linha sem igual", "<padrão>"},
        {"EXPORTACAO", "publica", "\\\\srv\\pub\\"},
        {"Nenhuma", "Ano", "<padrão>"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ini.readString(c.secao, c.chave, "<padrão>"), QString(c.esperado)) << c.secao << "/" << c.chave;

    EXPECT_EQ(ini.readSection("qora"), (QStringList{"Ano", "Servidor", "Caminho_Base_Dados", "Vazio", "Aspas",
                                                    "Simples", "Meia", "Entidade"}));
    EXPECT_EQ(ini.readSections(), (QStringList{"QORA", "Exportacao", "qora"}));
    EXPECT_TRUE(ini.valueExists("QORA", "VAZIO"));
    EXPECT_FALSE(ini.valueExists("QORA", "Extra"));
}

TEST_F(IniFileTest, IntegersAndFlagsFallBackToTheDefault)
{
    const IniFile ini(escreve("n.ini",
                              "[N]\r\nd=42\r\nneg= -7 \r\nhex=0x1F\r\ndolar=$10\r\nletras=abc\r\nmisto=12abc\r\n"
                              "vazio=\r\ngrande=99999999999\r\nsinais=+-3\r\nzero=0\r\nsim=S\r\n"));
    struct Caso {
        const char *chave;
        int esperado;
    };
    const Caso casos[] = {{"d", 42},          {"neg", -7},      {"hex", 31},      {"dolar", 16},
                          {"letras", -1},     {"misto", -1},    {"vazio", -1},    {"grande", -1},
                          {"sinais", -1},     {"zero", 0},      {"ausente", -1}};
    for (const Caso &c : casos) EXPECT_EQ(ini.readInteger("N", c.chave, -1), c.esperado) << c.chave;

    EXPECT_TRUE(ini.readBool("N", "d", false));
    EXPECT_FALSE(ini.readBool("N", "zero", true));
    // "S" is not an integer, so the default decides, as on the suite's platform.
    EXPECT_TRUE(ini.readBool("N", "sim", true));
    EXPECT_FALSE(ini.readBool("N", "sim", false));
}

TEST_F(IniFileTest, WritesKeepEverythingElseByteForByte)
{
    IniFile ini(escreve("QORA.INI", Suite));
    ini.writeString("qora", "SERVIDOR", "SRV02");          // replaced in place, own spelling kept
    ini.writeString("QORA", "Novo", "C:\\Dados\\Ação");     // after the last line of the section
    ini.writeString("Nova Seção", "Chave", "valor");        // appended with its header

    QByteArray esperado = Suite;
    esperado.replace("  Servidor =  SRV01  \r\n", "  Servidor=SRV02\r\n");
    esperado.replace("linha sem igual\r\n", "linha sem igual\r\nNovo=C:\\Dados\\A\xE7\xE3o\r\n");
    esperado += "[Nova Se\xE7\xE3o]\r\nChave=valor\r\n";
    EXPECT_EQ(le(ini.path()), esperado);
    EXPECT_EQ(IniFile(ini.path()).readString("QORA", "novo"), "C:\\Dados\\Ação");
}

TEST_F(IniFileTest, KeepsUnixLineEndsAndAMissingFinalLineEnd)
{
    IniFile ini(escreve("lf.ini", "[A]\nx=1\n\n[B]\ny=2"));
    ini.writeString("B", "z", "3");
    ini.writeString("A", "w", "4");
    EXPECT_EQ(le(ini.path()), QByteArray("[A]\nx=1\nw=4\n\n[B]\ny=2\nz=3\n"));
}

TEST_F(IniFileTest, NewFileIsWindows1252WithCrLf)
{
    IniFile ini(caminho("parSTN.ini"));
    EXPECT_EQ(ini.readString("STN", "CAMARA", "d"), "d");
    EXPECT_FALSE(ini.sectionExists("STN"));
    ini.deleteKey("STN", "CAMARA");
    ini.eraseSection("STN");
    EXPECT_FALSE(QFile::exists(ini.path())) << "reads and removals must not create the file";

    ini.writeString("STN", "CAMARA", "1");
    ini.writeString("LRFMS", "PATHXML", "/dados/exportação");
    EXPECT_EQ(le(ini.path()), QByteArray("[STN]\r\nCAMARA=1\r\n[LRFMS]\r\nPATHXML=/dados/exporta\xE7\xE3o\r\n"));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files) == QStringList{"parSTN.ini"}) << "no temporary left";
}

TEST_F(IniFileTest, Utf8FileWithByteOrderMarkStaysUtf8)
{
    IniFile ini(escreve("u.ini", "\xEF\xBB\xBF[S]\r\nnome=Jo\xC3\xA3o\r\n"));
    EXPECT_EQ(ini.readString("S", "nome"), "João");
    ini.writeString("S", "cidade", "São Luís");
    EXPECT_EQ(le(ini.path()), QByteArray("\xEF\xBB\xBF[S]\r\nnome=Jo\xC3\xA3o\r\ncidade=S\xC3\xA3o Lu\xC3\xADs\r\n"));
}

// A file saved as UTF-8 by an editor, with no byte-order mark, is read as UTF-8 and stays
// UTF-8; bytes that are not valid UTF-8, or plain ASCII, are the suite's Windows-1252.
TEST_F(IniFileTest, Utf8WithoutByteOrderMarkIsRecognisedAndKept)
{
    IniFile utf8(escreve("QORA.INI", "[QORA]\r\nEntidade=Prefeitura de S\xC3\xA3o Jo\xC3\xA3o\r\n"));
    EXPECT_EQ(utf8.readString("QORA", "Entidade"), "Prefeitura de São João");
    utf8.writeString("QORA", "Cidade", "São Luís – Δ");
    EXPECT_EQ(le(utf8.path()), QByteArray("[QORA]\r\nEntidade=Prefeitura de S\xC3\xA3o Jo\xC3\xA3o\r\n"
                                          "Cidade=S\xC3\xA3o Lu\xC3\xADs \xE2\x80\x93 \xCE\x94\r\n"));

    // "São" in Windows-1252 is not valid UTF-8.
    IniFile ansi(escreve("ansi.ini", "[S]\r\nnome=S\xE3o\r\n"));
    EXPECT_EQ(ansi.readString("S", "nome"), "São");
    IniFile ascii(escreve("ascii.ini", "[S]\r\nnome=x\r\n"));
    ascii.writeString("S", "nome", "Ação");
    EXPECT_EQ(le(ascii.path()), QByteArray("[S]\r\nnome=A\xE7\xE3o\r\n"));
}

// What a Windows-1252 file cannot hold is refused, naming the file and the text, and
// the file stays as it was; it never turns into "?" unnoticed.
TEST_F(IniFileTest, AValueWindows1252CannotHoldIsRefused)
{
    IniFile ini(escreve("QORA.INI", "[QORA]\r\nAno=2014\r\n"));
    try {
        ini.writeString("QORA", "Entidade", "Câmara Δ");
        ADD_FAILURE() << "gravou";
    } catch (const ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não é possível gravar no arquivo de configuração %1 o texto "
                                               "\"Câmara Δ\": ele tem caracteres que o padrão Windows-1252 não tem.")
                                    .arg(QDir::toNativeSeparators(ini.path())));
    }
    EXPECT_EQ(le(ini.path()), QByteArray("[QORA]\r\nAno=2014\r\n"));
}

// A configuration file that exists but cannot be read says so, naming it, instead of
// reading as empty (which would quietly give every default).
TEST_F(IniFileTest, AnUnreadableFileSaysSoAndNamesIt)
{
    QDir(m_dir.path()).mkdir("QORA.INI");
    const IniFile ini(caminho("QORA.INI"));
    const std::function<void()> leituras[] = {
        [&] { ini.readString("QORA", "Ano"); },
        [&] { ini.readInteger("QORA", "Ano", 0); },
        [&] { ini.readSections(); },
        [&] { ini.sectionExists("QORA"); },
    };
    for (const auto &le : leituras) {
        try {
            le();
            ADD_FAILURE() << "leu um arquivo ilegível";
        } catch (const ErroAplicacao &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível ler o arquivo de configuração %1: ")
                                                    .arg(QDir::toNativeSeparators(ini.path()))))
                << e.mensagem().toStdString();
        }
    }
}

TEST_F(IniFileTest, RemovesKeysAndSections)
{
    IniFile ini(escreve("r.ini", "; topo\r\n[A]\r\nx=1\r\n; nota de A\r\ny=2\r\n[B]\r\nz=3\r\n[a]\r\nx=9\r\n"));
    ini.deleteKey("a", "X");
    EXPECT_EQ(ini.readSection("A"), QStringList{"y"});
    EXPECT_TRUE(ini.sectionExists("B"));

    ini.eraseSection("A");  // both copies go, so the second cannot surface
    EXPECT_FALSE(ini.sectionExists("a"));
    EXPECT_EQ(ini.readString("A", "x", "-"), "-");
    EXPECT_EQ(le(ini.path()), QByteArray("; topo\r\n[B]\r\nz=3\r\n"));

    // A header without keys does not count as an existing section.
    IniFile vazia(escreve("v.ini", "[Vazia]\r\n; só comentário\r\n"));
    EXPECT_FALSE(vazia.sectionExists("Vazia"));
}

TEST_F(IniFileTest, RefusesWritesThatWouldCorruptOrCannotHappen)
{
    IniFile ini(escreve("c.ini", "[S]\r\na=1\r\n"));
    EXPECT_THROW(ini.writeString("S", "a", "1\r\n[Outra]"), ErroAplicacao);
    EXPECT_THROW(ini.writeString("S", "b=c", "1"), ErroAplicacao);
    EXPECT_EQ(le(ini.path()), QByteArray("[S]\r\na=1\r\n"));

    IniFile semPasta(caminho("nao/existe/x.ini"));
    try {
        semPasta.writeString("S", "a", "1");
        FAIL() << "expected ErroAplicacao";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(semPasta.path())) << e.mensagem().toStdString();
    }
}

}  // namespace
