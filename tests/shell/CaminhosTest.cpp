/*
 * Short path codes are resolved here into folders and database prefixes, using an INI file written
 * for each case. RetornaCaminho finds that file through DiretorioINI, starting from the program
 * folder, and combines its keys with the year when the code needs one. ArquivoNaPasta then matches
 * file names without regard to case, and ExisteBaseDados adds an attempt to attach. The program
 * folder and APPDATA are state of the whole process, so the fixture sets them before each test and
 * puts them back afterwards.
 */
#include "shell/Caminhos.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Connection.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace q582;

namespace {

// An installation in a temporary folder: the program folder <tmp>/QORA_8/ with its
// QORA.INI (named "Qora.ini", as copies from Windows often are), and no APPDATA.
class CaminhosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The optional tells an unset variable from one set to empty text, so TearDown can restore
        // exactly what was there. It must be read before the next line removes it.
        m_appData = qEnvironmentVariableIsSet("APPDATA") ? std::optional(qgetenv("APPDATA")) : std::nullopt;
        qunsetenv("APPDATA");
        // The trailing slash lets the tests build paths by plain concatenation.
        m_tmp = QDir(m_dir.path()).absolutePath() + "/";
        programa = m_tmp + "QORA_8/";
        QDir().mkpath(programa);
        definePastaPrograma(programa);
    }

    // Runs while the temporary folder still exists, as m_dir is destroyed later with the fixture.
    // Without the reset, the next user of the program folder would be pointed at a deleted
    // directory.
    void TearDown() override
    {
        definePastaPrograma({});
        if (m_appData) qputenv("APPDATA", *m_appData);
        else qunsetenv("APPDATA");
    }

    // Replaces the whole file; the QFile destructor flushes and closes it on return. A failed
    // ASSERT leaves only this helper, so the calling test goes on.
    static void escreve(const QString &arquivo, const QString &texto)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
        f.write(texto.toUtf8());
    }

    // Each call rewrites the file from the section header on, so keys from an earlier call in the
    // same test are gone unless given again.
    void configura(const QString &chaves) { escreve(programa + "Qora.ini", "[QORA]\r\n" + chaves); }

    // Returns a marker when nothing is thrown, so a missing error shows up as an ordinary text
    // mismatch in the caller.
    static QString mensagemDe(const QString &codigo)
    {
        try {
            RetornaCaminho(codigo);
        } catch (const ErroAplicacao &e) {
            return e.mensagem();
        }
        return "<sem erro>";
    }

    QTemporaryDir m_dir;
    std::optional<QByteArray> m_appData;
    QString m_tmp;
    QString programa;
};

struct Caso {
    const char *codigo;
    QString esperado;
};

TEST_F(CaminhosTest, ServerModeGivesEveryCodeAndCreatesTheLastLevel)
{
    const QString ds = m_tmp + "rede/QORA_8/DADOS/";
    // Only the year folder is made beforehand. The creating codes make a single level, so BCK,
    // TEMP, EXPORTA and IMPORTA need this parent to exist.
    QDir().mkpath(ds + "ARQ2014");
    // The same data is described twice: Caminho_Base_Dados is the path as the server sees it, with
    // backslashes, and Diretorio_Servidor is the way to it from this machine.
    configura("Ano=2014\r\nServidor=SRV\r\nServidorFOTOS=SRVF\r\n"
              "Caminho_Base_Dados=C:\\QORA_8\\DADOS\\\r\nCaminho_Base_Fotos=D:\\FOTOS_BASE\\\r\n"
              "Diretorio_Servidor=" + ds + "\r\n");
    // D codes start from Diretorio_Servidor, B codes put the server name before its own path, and
    // BK codes give that path without the name. A goes back and S goes forward: from 2014, DA3
    // gives 2011 and DS gives 2015. The digit may stand on either side, so BA2 and B2A both give
    // 2012. TD and TB cut the path after QORA_8, and an unknown code gives empty text.
    const Caso casos[] = {
        {"D", ds + "ARQ2014/"},
        {"DF", ds + "FOTOS/"},
        {"B", "SRV:C:\\QORA_8\\DADOS\\ARQ2014\\"},
        {"BF", "SRVF:D:\\FOTOS_BASE\\FOTOS\\QORAFOTOS.FDB"},
        {"DA", ds + "ARQ2013/"},
        {"DA3", ds + "ARQ2011/"},
        {"da2", ds + "ARQ2012/"},
        {"DS", ds + "ARQ2015/"},
        {"BA", "SRV:C:\\QORA_8\\DADOS\\ARQ2013\\"},
        {"BA2", "SRV:C:\\QORA_8\\DADOS\\ARQ2012\\"},
        {"BS", "SRV:C:\\QORA_8\\DADOS\\ARQ2015\\"},
        {"B2A", "SRV:C:\\QORA_8\\DADOS\\ARQ2012\\"},
        {"B3A", "SRV:C:\\QORA_8\\DADOS\\ARQ2011\\"},
        {"B4A", "SRV:C:\\QORA_8\\DADOS\\ARQ2010\\"},
        {"TD", m_tmp + "rede/QORA_8/TABDEF/"},
        {"TB", "SRV:C:\\QORA_8\\TABDEF\\"},
        {"BK", "C:\\QORA_8\\DADOS\\ARQ2014\\"},
        {"BKF", "D:\\FOTOS_BASE\\FOTOS\\QORAFOTOS.FDB"},
        {"BKA", "C:\\QORA_8\\DADOS\\ARQ2013\\"},
        {"BKT", "C:\\QORA_8\\DADOS\\ARQ2014\\TEMP\\"},
        {"BKAD", ds + "ARQ2014/BCK/"},
        {"BKAB", "C:\\QORA_8\\DADOS\\ARQ2014\\BCK\\"},
        {"AP", ds},
        {"TPD", ds + "ARQ2014/TEMP/"},
        {"TPB", "C:\\QORA_8\\DADOS\\ARQ2014\\TEMP\\"},
        {"DE", ds + "ARQ2014/EXPORTA/"},
        {"DI", ds + "ARQ2014/IMPORTA/"},
        {"RTM", ds + "RTM/"},
        {"EXE", m_tmp + "rede/QORA_8/"},
        {"XYZ", ""},
    };
    for (const Caso &c : casos) EXPECT_EQ(RetornaCaminho(c.codigo), c.esperado) << c.codigo;
    // Resolving the codes in the loop above is what created these folders; nothing else in the
    // test does.
    for (const char *pasta : {"ARQ2014/BCK", "ARQ2014/TEMP", "ARQ2014/EXPORTA", "ARQ2014/IMPORTA", "RTM"})
        EXPECT_TRUE(QFileInfo(ds + pasta).isDir()) << pasta;
    EXPECT_FALSE(QFileInfo::exists(ds + "ARQ2014/TABDEF")) << "only the creating codes create";
}

TEST_F(CaminhosTest, LinuxServerAndExplicitTableDefinitionKeys)
{
    const QString ds = m_tmp + "rede/";
    configura("Ano=2014\r\nServidor=SRV\r\nSO_Servidor=Linux\r\nServidorTABDEF=TABSRV\r\n"
              "Caminho_Base_Dados=/srv/qora_8/DADOS/\r\nCaminho_Base_Dados_TABDEF=/srv/defs\r\n"
              "Caminho_Base_Fotos=/srv/fotos/F.fdb\r\nDiretorio_Servidor=" + ds + "\r\n"
              "Diretorio_Servidor_TABDEF=   \r\nDiretorio_Servidor_FOTOS=/mnt/fotos/\r\n");
    // No ServidorFOTOS is set, so BF keeps the colon with nothing before it. Its path already
    // names an .fdb file and is used as it stands, whereas the previous test gave a folder and got
    // FOTOS and QORAFOTOS.FDB appended. /srv/defs lacks a final slash and gains one before TABDEF.
    const Caso casos[] = {
        {"B", "SRV:/srv/qora_8/DADOS/ARQ2014/"},
        {"D", ds + "ARQ2014/"},
        {"BKT", "/srv/qora_8/DADOS/ARQ2014/TEMP/"},
        {"TB", "TABSRV:/srv/defs/TABDEF/"},
        {"BF", ":/srv/fotos/F.fdb"},
        {"DF", "/mnt/fotos/FOTOS/"},
        {"TD", ds + "TABDEF/"},  // blank key falls back to Diretorio_Servidor
        {"EXE", ds},             // no QORA_8 in it: the whole text is the root
    };
    for (const Caso &c : casos) EXPECT_EQ(RetornaCaminho(c.codigo), c.esperado) << c.codigo;
}

TEST_F(CaminhosTest, LocalModeGivesEveryCode)
{
    const QString r = m_tmp + "QORA_8/DADOS/";
    const QString tabdef = m_tmp + "QORA_8/TABDEF/";
    QDir().mkpath(r + "ARQ2014");
    configura("Ano=2014\r\nServidor=\r\nCaminho_Base_Dados=" + r + "\r\n");
    // With an empty Servidor, B, D and BK share one folder and no name is put in front. Codes
    // without a local meaning of their own, the unknown XYZ included, end in TABDEF, where server
    // mode returned empty text for XYZ.
    const Caso casos[] = {
        {"B", r + "ARQ2014/"},   {"D", r + "ARQ2014/"},   {"BK", r + "ARQ2014/"},
        {"BA", r + "ARQ2013/"},  {"DA", r + "ARQ2013/"},  {"BA2", r + "ARQ2012/"},
        {"DA3", r + "ARQ2011/"}, {"B2A", r + "ARQ2012/"}, {"B3A", r + "ARQ2011/"},
        {"B4A", r + "ARQ2010/"}, {"AP", r},               {"BKAD", r + "ARQ2014/BCK/"},
        {"BKAB", r + "ARQ2014/BCK/"}, {"TPB", r + "ARQ2014/TEMP/"}, {"TPD", r + "ARQ2014/TEMP/"},
        {"DE", r + "ARQ2014/EXPORTA/"}, {"DI", r + "ARQ2014/IMPORTA/"}, {"RTM", r + "RTM/"},
        {"EXE", m_tmp + "QORA_8/"},
        {"TD", tabdef}, {"DF", tabdef}, {"BF", tabdef}, {"DS", tabdef}, {"BS", tabdef},
        {"TB", tabdef}, {"BKF", tabdef}, {"BKA", tabdef}, {"BKT", tabdef}, {"XYZ", tabdef},
    };
    for (const Caso &c : casos) EXPECT_EQ(RetornaCaminho(c.codigo), c.esperado) << c.codigo;
    EXPECT_TRUE(QFileInfo(r + "ARQ2014/EXPORTA").isDir());

    // Without "QORA_8" in the folder, its whole text is the root.
    configura("Ano=2014\r\nCaminho_Base_Dados=" + m_tmp + "dados/\r\n");
    EXPECT_EQ(RetornaCaminho("EXE"), m_tmp + "dados/");
    EXPECT_EQ(RetornaCaminho("TD"), m_tmp + "dados/TABDEF/");
}

TEST_F(CaminhosTest, FailuresCarryPortugueseMessages)
{
    const QString r = m_tmp + "QORA_8/DADOS/";
    QDir().mkpath(r);
    configura("Ano=2014\r\nCaminho_Base_Dados=" + r + "\r\n");
    // Only the last level is created: ARQ2014 is missing, so EXPORTA cannot be made.
    EXPECT_EQ(mensagemDe("DE"), "Não é possível criar o diretório: " + r + "ARQ2014/EXPORTA/");
    EXPECT_FALSE(QFileInfo::exists(r + "ARQ2014"));
    // The code is put in upper case before its year offset is read, hence the X, while the part in
    // brackets quotes the code as it was typed.
    EXPECT_EQ(mensagemDe("dax"), "'X' não é um valor inteiro válido (código de caminho \"dax\")");

    configura("Ano=abc\r\nCaminho_Base_Dados=" + r + "\r\n");
    // The message names the file in the spelling found on disk, Qora.ini; once the file is removed
    // below, there is nothing to match and the requested QORA.INI is shown.
    EXPECT_EQ(mensagemDe("D"), "'abc' não é um valor inteiro válido (chave Ano do arquivo " + programa + "Qora.ini)");
    EXPECT_EQ(RetornaCaminho("AP"), r) << "codes without a year need no year";

    QFile::remove(programa + "Qora.ini");
    EXPECT_EQ(mensagemDe("D"), "Arquivo de configuração não encontrado: " + programa + "QORA.INI");
}

TEST_F(CaminhosTest, TerminalServicesUsesAPerUserCopy)
{
    // The blanks around S check that the value is trimmed before it is compared.
    configura("Ano=2014\r\nCaminho_Base_Dados=/x/\r\nTERMINAL_SERVICES= S \r\n");
    EXPECT_EQ(DiretorioINI("QORA.INI", false), programa) << "no APPDATA";

    const QString usuario = m_tmp + "appdata/Kestrano/QORA_8/";
    qputenv("APPDATA", (m_tmp + "appdata").toUtf8());
    // This first call creates both the folder and the copy, which takes the requested name
    // QORA.INI and not the source's spelling.
    EXPECT_EQ(DiretorioINI("QORA.INI", false), usuario);
    ASSERT_TRUE(QFileInfo::exists(usuario + "QORA.INI"));

    // The user's copy is the one in use, and is not replaced unless forced.
    escreve(usuario + "QORA.INI", "[QORA]\r\nAno=2020\r\nCaminho_Base_Dados=/x/\r\nTERMINAL_SERVICES=S\r\n");
    // Year 2020 exists only in the user's copy, so this path proves which file is read. The forced
    // call below overwrites it with the program's file, and the year returns to 2014.
    EXPECT_EQ(RetornaCaminho("D"), "/x/ARQ2020/");
    EXPECT_EQ(DiretorioINI("QORA.INI", true), usuario);
    EXPECT_EQ(RetornaCaminho("D"), "/x/ARQ2014/");

    // APPDATA that cannot hold a folder (it lies below a plain file): the program folder.
    escreve(m_tmp + "arquivo", "x");
    qputenv("APPDATA", (m_tmp + "arquivo/sub").toUtf8());
    EXPECT_EQ(DiretorioINI("QORA.INI", false), programa);

    // APPDATA is usable again in this case, so the program folder can only come from the N in the
    // setting.
    configura("TERMINAL_SERVICES=N\r\n");
    qputenv("APPDATA", (m_tmp + "appdata").toUtf8());
    EXPECT_EQ(DiretorioINI("QORA.INI", false), programa);
}

TEST_F(CaminhosTest, ThePerUserCopyKeepsTheSourcesPermissions)
{
    // The file holds the database password: a copy readable by others would give it away.
    const QFileDevice::Permissions privado = QFile::ReadOwner | QFile::WriteOwner;
    const QFileDevice::Permissions doGrupo = privado | QFile::ReadGroup;
    const QFileDevice::Permissions deTodos = doGrupo | QFile::ReadOther;
    struct Caso {
        const char *nome;
        QFileDevice::Permissions origem;
        std::optional<QFileDevice::Permissions> copiaAnterior;  // forced over it
    };
    // The first two cases create a fresh copy; the third starts from a copy open to everyone and
    // must end up narrower, which overwriting the contents alone would not achieve.
    const Caso casos[] = {
        {"privada", privado, std::nullopt},
        {"doGrupo", doGrupo, std::nullopt},
        {"privadaSobreCopiaDeTodos", privado, deTodos},
    };
    const QString usuario = m_tmp + "appdata/Kestrano/QORA_8/";
    qputenv("APPDATA", (m_tmp + "appdata").toUtf8());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        configura("Ano=2014\r\nCaminho_Base_Dados=/x/\r\nTERMINAL_SERVICES=S\r\nSenha_Banco=segredo\r\n");
        ASSERT_TRUE(QFile::setPermissions(programa + "Qora.ini", caso.origem));
        // A copy left by the previous round would be kept by an unforced call, and its permissions
        // would be checked instead of new ones.
        QFile::remove(usuario + "QORA.INI");
        if (caso.copiaAnterior) {
            QDir().mkpath(usuario);
            escreve(usuario + "QORA.INI", "[QORA]\r\nAno=2000\r\n");
            ASSERT_TRUE(QFile::setPermissions(usuario + "QORA.INI", *caso.copiaAnterior));
        }
        // The copy is forced exactly when an older one was put in place.
        EXPECT_EQ(DiretorioINI("QORA.INI", caso.copiaAnterior.has_value()), usuario);
        // Compared with what the source reports and not with caso.origem, because on Unix Qt also
        // sets the flags of the current user, such as ReadUser, when reading permissions back.
        EXPECT_EQ(QFile::permissions(usuario + "QORA.INI"), QFile::permissions(programa + "Qora.ini"));
        // Year 2014 shows that the contents were replaced too; the older copy would have given
        // 2000.
        EXPECT_EQ(RetornaCaminho("D"), "/x/ARQ2014/");
        // Hidden entries are listed as well, so a temporary file with a leading dot would be
        // noticed.
        EXPECT_EQ(QDir(usuario).entryList(QDir::Files | QDir::Hidden), QStringList{"QORA.INI"}) << "no leftovers";
    }
}

TEST_F(CaminhosTest, FilesAreFoundWithoutRegardToCase)
{
    escreve(programa + "QORA2014.fdb", "x");
    // An existing file comes back in its spelling on disk. When nothing matches, as with novo.xml
    // below, the requested name is returned, and a folder given without a final slash gets one.
    EXPECT_EQ(ArquivoNaPasta(programa, "qora2014.FDB"), programa + "QORA2014.fdb");
    EXPECT_EQ(ArquivoNaPasta(m_tmp + "QORA_8", "novo.xml"), programa + "novo.xml");
    // On a file system that tells case apart there are now two candidates, and the exact match
    // must win whatever order the folder is listed in.
    escreve(programa + "qora2014.FDB", "y");
    EXPECT_EQ(ArquivoNaPasta(programa, "qora2014.FDB"), programa + "qora2014.FDB") << "exact spelling first";
}

TEST_F(CaminhosTest, ProgramFolderComesFromTheEnvironmentWhenNotSet)
{
    // Undoes what SetUp defined, since an explicitly defined folder would hide the variable.
    definePastaPrograma({});
    const QByteArray antes = qgetenv("Q582_PASTA_PROGRAMA");
    qputenv("Q582_PASTA_PROGRAMA", (m_tmp + "outra").toUtf8());
    EXPECT_EQ(pastaPrograma(), m_tmp + "outra/");
    qunsetenv("Q582_PASTA_PROGRAMA");
    EXPECT_EQ(pastaPrograma(), QCoreApplication::applicationDirPath() + "/");
    // qgetenv gives empty bytes for an unset variable, so in that case it simply stays unset.
    if (!antes.isEmpty()) qputenv("Q582_PASTA_PROGRAMA", antes);
}

TEST_F(CaminhosTest, DatabaseExistsOnlyWhenItAttaches)
{
    const QString r = m_tmp + "QORA_8/DADOS/";
    QDir().mkpath(r + "ARQ2014");
    QDir().mkpath(r + "ARQ2013");
    configura("Ano=2014\r\nCaminho_Base_Dados=" + r + "\r\nDLL=gds32.dll\r\n");
    db::ConnectionParams p;
    p.database = r + "ARQ2014/QORA2014.FDB";
    // A real database is needed here, because the file's presence alone does not count, as the
    // text file further down shows.
    db::Connection::create(p);

    // The lower-case name must still find QORA2014.FDB in the folder that code D gives.
    EXPECT_TRUE(ExisteBaseDados("qora2014.fdb", "D"));
    EXPECT_FALSE(ExisteBaseDados("QORA2013.FDB", "DA")) << "missing file";
    escreve(r + "ARQ2013/QORA2013.FDB", "não é uma base de dados");
    EXPECT_FALSE(ExisteBaseDados("QORA2013.FDB", "DA")) << "not a database";
    QFile::remove(programa + "Qora.ini");
    // Without an INI file RetornaCaminho throws, but this question is answered with false and the
    // error does not reach the caller.
    EXPECT_FALSE(ExisteBaseDados("QORA2014.FDB", "D")) << "no configuration";
}

}  // namespace
