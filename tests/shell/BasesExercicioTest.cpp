/*
 * Databases of the current and the previous exercise are located and opened here through the real
 * configuration path. A test writes keys to the installation's INI file, rereads it with
 * ConfiguracaoSuite::ler(), lets ParametrosBaseExercicio build the database string, and hands that
 * to AbreBase. The outcome comes back twice, as a situation in the diagnosis and as the open state
 * of the connection, and the tests compare both. Settings are read again after a write, because
 * the checks concern what the file holds at that moment.
 */
#include "shell/BasesExercicio.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

// Adds nothing to the fixture; it gives the suite its name, and GoogleTest builds a new fixture
// object for each test.
class BasesExercicio : public teste::InstalacaoTeste {};

TEST_F(BasesExercicio, OpensTheCurrentAndThePreviousExercise)
{
    const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
    for (int anosAtras : {0, 1}) {
        // The second argument counts years backwards: 0 gives the database of Ano, 1 that of Ano -
        // 1.
        const db::ConnectionParams p = ParametrosBaseExercicio(cfg, anosAtras);
        EXPECT_EQ(p.database, arquivoBanco(Ano - anosAtras));
        db::Connection c;
        const DiagnosticoBase d = AbreBase(c, p, cfg.arquivo);
        EXPECT_EQ(d.situacao, SituacaoBase::Aberta) << d.mensagem().toStdString();
        EXPECT_TRUE(c.isOpen());
        EXPECT_TRUE(d.mensagem().isEmpty());
    }
}

TEST_F(BasesExercicio, ServerModeNamesTheServerAndItsSeparator)
{
    IniFile ini(ConfiguracaoSuite::ler().arquivo);
    ini.writeString("QORA", "Servidor", "srvcontab");
    ini.writeString("QORA", "SO_Servidor", "LINUX");
    ini.writeString("QORA", "Caminho_Base_Dados", "/dados/QORA_8/DADOS/");
    const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
    // The server name and a colon go before the path, and the year appears in both folder and
    // file: one year back turns ARQ2026/QORA2026.FDB into ARQ2025/QORA2025.FDB.
    EXPECT_EQ(ParametrosBaseExercicio(cfg, 0).database, "srvcontab:/dados/QORA_8/DADOS/ARQ2026/QORA2026.FDB");
    EXPECT_EQ(ParametrosBaseExercicio(cfg, 1).database, "srvcontab:/dados/QORA_8/DADOS/ARQ2025/QORA2025.FDB");
}

TEST_F(BasesExercicio, PasswordComesFromTheSettingOrTheEnvironment)
{
    // A value inherited from the shell that runs the tests would make the first check fail, so the
    // variable is cleared before it.
    qunsetenv("Q582_SENHA_BANCO");
    EXPECT_TRUE(SenhaBancoSuite(ConfiguracaoSuite::ler()).isEmpty());
    qputenv("Q582_SENHA_BANCO", "daamb");
    EXPECT_EQ(SenhaBancoSuite(ConfiguracaoSuite::ler()), "daamb");
    // The variable is still set at this point, so the check below shows that the INI key wins over
    // the environment.
    IniFile(ConfiguracaoSuite::ler().arquivo).writeString("QORA", "Senha_Banco", "doini");
    EXPECT_EQ(ParametrosBaseExercicio(ConfiguracaoSuite::ler(), 0).password, "doini");
    qunsetenv("Q582_SENHA_BANCO");
}

TEST_F(BasesExercicio, TellsWhyADatabaseDoesNotOpen)
{
    QTemporaryDir pasta;
    const QString naoBanco = pasta.filePath("QORA2026.FDB");
    QFile f(naoBanco);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é uma base de dados");
    // QFile buffers its writes; closing puts the text on disk before AbreBase looks at the file.
    f.close();

    struct Caso { QString caminho; SituacaoBase esperada; QString trecho; };
    // FALTA.FDB is never created, while the second path exists but holds plain text, so a missing
    // file and an unusable one must get different situations.
    const Caso casos[] = {
        {pasta.filePath("FALTA.FDB"), SituacaoBase::NaoEncontrada, "Base de Dados do sistema não encontrada !!!"},
        {naoBanco, SituacaoBase::NaoEhBaseFirebird, "não é uma Base de Dados Firebird válida"},
    };
    for (const Caso &caso : casos) {
        db::ConnectionParams p;
        p.database = caso.caminho;
        db::Connection c;
        const DiagnosticoBase d = AbreBase(c, p, "/inst/QORA.INI");
        EXPECT_EQ(d.situacao, caso.esperada) << caso.caminho.toStdString();
        EXPECT_TRUE(d.mensagem().contains(caso.trecho)) << d.mensagem().toStdString();
        EXPECT_TRUE(d.mensagem().contains(caso.caminho));
        EXPECT_FALSE(c.isOpen());
    }
}

TEST_F(BasesExercicio, ADatabaseHeldByAnotherEngineNamesTheServerSetting)
{
    // Another process attaches with an engine of its own, as a Firebird server would.
    QTemporaryDir trava;
    QProcess outro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With a lock folder of its own, the helper's engine does not share lock files with the engine
    // in this process, so the two cannot coordinate access to the database.
    env.insert("FIREBIRD_LOCK", trava.path());
    outro.setProcessEnvironment(env);
    outro.start(Q582_SEGURA_BASE, {arquivoBanco()});
    // The helper's first output marks the moment the database is held. Trying to open it earlier
    // would be a race that AbreBase might win.
    ASSERT_TRUE(outro.waitForReadyRead(20000)) << outro.readAllStandardError().toStdString();
    ASSERT_EQ(outro.readLine().trimmed(), "pronto");

    db::ConnectionParams p;
    p.database = arquivoBanco();
    db::Connection c;
    const DiagnosticoBase d = AbreBase(c, p, "/inst/QORA_8/QORA.INI");
    // The attempt to open has to come before this, while the helper is still attached; closing its
    // standard input and waiting lets it end before the results are checked.
    outro.closeWriteChannel();
    outro.waitForFinished(20000);

    EXPECT_EQ(d.situacao, SituacaoBase::EmUsoPorServidor) << d.detalhe.toStdString();
    EXPECT_TRUE(d.mensagem().contains("\"Servidor\"")) << d.mensagem().toStdString();
    EXPECT_TRUE(d.mensagem().contains("/inst/QORA_8/QORA.INI"));
}

TEST_F(BasesExercicio, EveryServerFormOfTheSettingReachesTheServer)
{
    // Nothing listens on port 1 of this machine: each form must go to the network and
    // say so, never look for a file of this machine.
    struct Caso {
        const char *servidor;
        const char *banco;
    };
    // The host/port form is joined to the path with a colon, the URL form with a slash. As the
    // path itself begins with a slash, the URL ends up with two in a row after the port.
    const Caso casos[] = {
        {"127.0.0.1/1", "127.0.0.1/1:/dados/QORA_8/DADOS/ARQ2026/QORA2026.FDB"},
        {"inet://127.0.0.1:1", "inet://127.0.0.1:1//dados/QORA_8/DADOS/ARQ2026/QORA2026.FDB"},
    };
    IniFile ini(ConfiguracaoSuite::ler().arquivo);
    ini.writeString("QORA", "SO_Servidor", "LINUX");
    ini.writeString("QORA", "Caminho_Base_Dados", "/dados/QORA_8/DADOS/");
    for (const Caso &caso : casos) {
        ini.writeString("QORA", "Servidor", caso.servidor);
        const ConfiguracaoSuite cfg = ConfiguracaoSuite::ler();
        const db::ConnectionParams p = ParametrosBaseExercicio(cfg, 0);
        EXPECT_EQ(p.database, caso.banco);
        db::Connection c;
        const DiagnosticoBase d = AbreBase(c, p, cfg.arquivo);
        // The path does not exist on this machine either, so a local lookup would have given
        // NaoEncontrada; OutraFalha, with the address in the detail, shows that the network was
        // tried.
        EXPECT_EQ(d.situacao, SituacaoBase::OutraFalha) << caso.servidor << ": " << d.mensagem().toStdString();
        EXPECT_TRUE(d.detalhe.contains("127.0.0.1")) << d.detalhe.toStdString();
        EXPECT_FALSE(c.isOpen());
    }
}
