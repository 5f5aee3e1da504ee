/*
 * Runs the module's side of the start-up handshake over a local socket and checks the verdict, the
 * user it yields and the message shown. PrincipalEmThread plays the main module and answers
 * through a function, so a scenario is mostly a different answer: honest, altered, cut short or
 * absent. Other tests replace the check of the peer's user, the folder that holds the socket, or
 * the keys read from the installation's settings. A DialogoRoteiro must exist before the module
 * asks, because the tests read the messages from it afterwards.
 */
#include "shell/uKVQModulo.h"

#include "platform/ErroAplicacao.h"
#include "shell/Caminhos.h"
#include "shell/ChavesSuite.h"
#include "shell/ProtocoloSuite.h"
#include "shell/ServidorSuite.h"
#include "PrincipalSuiteTeste.h"
#include "fixture/InstalacaoTeste.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

using namespace q582;

namespace {

using teste::PrincipalEmThread;

// A new name on each call keeps one test from reaching the socket of another. Id128 gives the UUID
// as plain hexadecimal digits, without braces or dashes, and 16 of them are kept.
QString canalUnico()
{
    return QStringLiteral("q582-teste-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// Both ends are built from this same set. An answer enciphered with any other key is refused, as
// the "cifradaComOutraChave" scenario shows.
ChavesSuite chaves()
{
    ChavesSuite c;
    c.chaveAutenticacao = QStringLiteral("ABCD");
    c.textoAutenticacao = QStringLiteral("TESTEQORAM12345678");
    c.chaveSenha = QStringLiteral("WXYZ");
    return c;
}

// The third argument is the user code. The main module's logged-in user has to match it, or the
// module is refused.
const QStringList Argumentos = {QStringLiteral("q582"), QStringLiteral("QORA8"), QStringLiteral("JOAO")};

// Answers as an honest main module, then spoils the answer the scenario's way.
ServidorSuite::Responde alterada(std::function<void(RespostaPrincipal &)> altera, const QString &chave = "ABCD")
{
    // Both values are captured by copy because the returned function runs long after this call has
    // ended.
    return [altera, chave](const QByteArray &pedido) -> std::optional<QByteArray> {
        const TEvCriptografa cripto(QStringLiteral("ABCD"));
        // The honest answer is deciphered, changed and enciphered again, so the change reaches the
        // module inside a well-formed message. With an empty change and another key, the key is
        // the only thing wrong.
        auto r = LeResposta(cripto, RespostaSuite(chaves(), QStringLiteral("JOAO"))(pedido));
        altera(*r);
        return MontaResposta(TEvCriptografa(chave), *r);
    };
}

struct Cenario {
    // Also used as the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char *nome;
    ServidorSuite::Responde responde;
    bool liberado;
    QString mensagem;  // empty: no message at all
};

std::vector<Cenario> cenarios()
{
    // Serves as it is for the first row and, cut to 889 bytes, for the short answer. That one asks
    // for an update of the main module, while 890 bytes of noise get the same message as a wrong
    // key: length and content are told apart.
    const auto honesta = RespostaSuite(chaves(), QStringLiteral("JOAO"));
    return {
        {"logadoComPermissao", honesta, true, {}},
        {"ninguemLogado", RespostaSuite(chaves(), QString()), false, MsgEntreUsuarioSenha},
        {"semPermissao", RespostaSuite(chaves(), QStringLiteral("JOAO"), false), false, MsgSemPermissaoModulo},
        // A wrapper that starts the module with another user's code than the one logged in.
        {"outroUsuarioNaLinhaDeComando", RespostaSuite(chaves(), QStringLiteral("MARIA")), false,
         MsgSoModuloPrincipal},
        {"ecoDeOutroPedido", alterada([](RespostaPrincipal &r) { r.eco.chop(1); r.eco += 'X'; }), false,
         MsgSoModuloPrincipal},
        {"cifradaComOutraChave", alterada([](RespostaPrincipal &) {}, QStringLiteral("ABCE")), false,
         MsgSoModuloPrincipal},
        {"indicadorDeLoginIlegivel", alterada([](RespostaPrincipal &r) { r.logado = QStringLiteral("X"); }), false,
         MsgEntreUsuarioSenha},
        {"indicadorDeLoginAusente", alterada([](RespostaPrincipal &r) { r.logado.clear(); }), false,
         MsgEntreUsuarioSenha},
        {"lixo", [](const QByteArray &) { return std::optional(QByteArray(890, '\xFF')); }, false,
         MsgSoModuloPrincipal},
        {"respostaCurta", [honesta](const QByteArray &p) { return std::optional(honesta(p).left(889)); }, false,
         MsgAtualizeModuloPrincipal},
        {"semResposta", [](const QByteArray &) { return std::optional<QByteArray>(); }, false,
         MsgAtualizeModuloPrincipal},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Cenario.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Cenario &c, std::ostream *os) { *os << c.nome; }

class Handshake : public ::testing::TestWithParam<Cenario> {};

TEST_P(Handshake, OverARealSocketGivesTheVerdictAndItsMessage)
{
    const Cenario &c = GetParam();
    const QString canal = canalUnico();
    // The channel must be taken before the module tries to connect. The erro text is checked
    // first, so that a failure to listen is not mistaken for a refusal.
    PrincipalEmThread principal(canal, c.responde);
    ASSERT_TRUE(principal.erro.isEmpty()) << principal.erro.toStdString();

    teste::DialogoRoteiro dialogos;
    TfrmKVQModulo modulo(Argumentos, chaves(), canal, QStringLiteral("7"));
    modulo.defineEsperas(2000, 400);
    EXPECT_EQ(modulo.MODULO_LIBERADO(), c.liberado);
    // A refused handshake leaves the user empty, even when the answer carried a valid login.
    EXPECT_EQ(modulo.Usuario(), c.liberado ? QStringLiteral("JOAO") : QString());

    if (c.mensagem.isEmpty()) {
        EXPECT_TRUE(dialogos.mostrados.empty());
    } else {
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, c.mensagem);
        EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Aviso);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Handshake, ::testing::ValuesIn(cenarios()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(HandshakePar, APeerOfAnotherUserIsNeverAskedNorHeard)
{
    struct Caso {
        const char *nome;
        TfrmKVQModulo::UidDoParFn uid;
    };
    // One peer belongs to another user, the other cannot be identified at all. Not knowing must
    // count as a refusal, just like a mismatch.
    const Caso casos[] = {
        {"outroUsuario", [](qintptr) { return std::optional<uint>(geteuid() + 1); }},
        {"desconhecido", [](qintptr) { return std::optional<uint>(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Atomic because the answering function need not run on the thread of the test that reads
        // the count.
        std::atomic<int> pedidos = 0;
        // The impostor would answer correctly, so the refusal can come only from the user check. A
        // count of zero then shows that this check happens before the request is sent.
        const auto honesta = RespostaSuite(chaves(), QStringLiteral("JOAO"));
        const QString canal = canalUnico();
        PrincipalEmThread impostor(canal, [&](const QByteArray &p) -> std::optional<QByteArray> {
            ++pedidos;
            return honesta(p);
        });
        ASSERT_TRUE(impostor.erro.isEmpty()) << impostor.erro.toStdString();

        teste::DialogoRoteiro dialogos;
        TfrmKVQModulo modulo(Argumentos, chaves(), canal, QStringLiteral("7"));
        modulo.defineEsperas(2000, 400);
        // Replaces the system's lookup of the peer's user, and so has to be set before
        // MODULO_LIBERADO connects.
        modulo.defineUidDoPar(caso.uid);
        EXPECT_FALSE(modulo.MODULO_LIBERADO());
        EXPECT_EQ(pedidos, 0) << "the request went to the impostor";
        EXPECT_TRUE(modulo.Usuario().isEmpty());
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, MsgSoModuloPrincipal);
    }
}

TEST(HandshakePar, TheSystemNamesThePeersUser)
{
    const QString canal = canalUnico();
    PrincipalEmThread principal(canal, [](const QByteArray &) { return std::optional<QByteArray>(); });
    ASSERT_TRUE(principal.erro.isEmpty()) << principal.erro.toStdString();
    QLocalSocket socket;
    socket.connectToServer(canal);
    ASSERT_TRUE(socket.waitForConnected(2000));
    // Both ends of the socket live in this process, so the peer's user is our own. An invalid
    // descriptor gives an empty result, the "desconhecido" case of the test above.
    EXPECT_EQ(UidDoPar(socket.socketDescriptor()), std::optional<uint>(geteuid()));
    EXPECT_EQ(UidDoPar(-1), std::nullopt);
}

TEST(CanalSuite, TheSocketLivesInAFolderOnlyTheUserCanEnter)
{
    // Gives the permission bits only for a path owned by the current user, and otherwise -1, which
    // equals no mode. lstat does not follow a symbolic link, so a link put in the folder's place
    // is judged as the link itself.
    const auto modo = [](const QString &pasta) {
        struct stat st{};
        return ::lstat(QFile::encodeName(pasta).constData(), &st) == 0 && st.st_uid == geteuid()
                   ? int(st.st_mode & 07777)
                   : -1;
    };
    QTemporaryDir temporaria;
    // Moves the fallback folder into one that belongs to this test, so the shared temporary folder
    // is neither read nor changed.
    teste::AmbienteTemporario tmpdir("TMPDIR", QFile::encodeName(temporaria.path()));
    const QString privada = temporaria.path() + "/q582-" + QString::number(geteuid());

    {
        teste::RuntimePrivado runtime;
        EXPECT_EQ(QFileInfo(NomeCanalSuite()).absolutePath(), runtime.pasta());
        // A runtime folder that others may enter is not used.
        ASSERT_TRUE(QFile::setPermissions(runtime.pasta(), QFile::permissions(runtime.pasta()) | QFile::ExeOther));
        EXPECT_EQ(QFileInfo(NomeCanalSuite()).absolutePath(), privada);
    }
    teste::AmbienteTemporario semRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(QFileInfo(NomeCanalSuite()).absolutePath(), privada);
    // The mask also keeps the setuid, setgid and sticky bits, so an exact 0700 means that none of
    // them is set either.
    EXPECT_EQ(modo(privada), 0700);
    // Opened to others (or made by someone else): never used, and named in the message.
    ASSERT_TRUE(QFile::setPermissions(privada, QFile::permissions(privada) | QFile::WriteOther | QFile::ExeOther));
    try {
        NomeCanalSuite();
        ADD_FAILURE() << "sem erro";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(privada)) << e.mensagem().toStdString();
    }
}

TEST(CanalSuite, ANameAlreadyTakenIsReportedAndItsHolderKeepsIt)
{
    teste::RuntimePrivado runtime;
    const QString canal = NomeCanalSuite();
    PrincipalEmThread primeiro(canal, RespostaSuite(chaves(), QStringLiteral("JOAO")));
    ASSERT_TRUE(primeiro.erro.isEmpty()) << primeiro.erro.toStdString();
    // The second holder answers for another user on purpose. If it had taken over the channel, the
    // module below, started for JOAO, would be refused.
    PrincipalEmThread segundo(canal, RespostaSuite(chaves(), QStringLiteral("MARIA")));
    EXPECT_FALSE(segundo.erro.isEmpty());

    teste::DialogoRoteiro dialogos;
    TfrmKVQModulo modulo(Argumentos, chaves(), canal, QStringLiteral("7"));
    modulo.defineEsperas(2000, 2000);
    EXPECT_TRUE(modulo.MODULO_LIBERADO());
    EXPECT_EQ(modulo.Usuario(), QStringLiteral("JOAO"));
}

TEST(HandshakeSemPrincipal, MissingMainModuleAndUnallowedDesignAreRefused)
{
    // Nobody listens on a fresh channel. The design user fares no better than an ordinary one
    // here, because chaves() leaves permiteDesign off.
    for (const QString &usuario : {QStringLiteral("JOAO"), QStringLiteral("design")}) {
        teste::DialogoRoteiro dialogos;
        TfrmKVQModulo modulo({"q582", "QORA8", usuario}, chaves(), canalUnico(), QStringLiteral("7"));
        EXPECT_FALSE(modulo.MODULO_LIBERADO()) << usuario.toStdString();
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, MsgSoModuloPrincipal);
    }
}

TEST(HandshakeSemPrincipal, DesignOpensSilentlyWhereTheInstallationAllowsIt)
{
    ChavesSuite c = chaves();
    c.permiteDesign = true;
    teste::DialogoRoteiro dialogos;
    TfrmKVQModulo modulo({"q582", "QORA8", "design"}, c, canalUnico(), QStringLiteral("7"));
    EXPECT_TRUE(modulo.MODULO_LIBERADO());
    EXPECT_TRUE(dialogos.mostrados.empty());
    // The design user runs under the name MASTER, not under the argument it was started with.
    EXPECT_EQ(modulo.Usuario(), QStringLiteral("MASTER"));
}

TEST(HandshakeSemPrincipal, AMalformedInstallationSettingIsReportedAndRefused)
{
    QTemporaryDir dir;
    QFile ini(QDir(dir.path()).filePath("QORA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // PermiteDesign=S would let this user in without a main module, so the refusal must come from
    // the malformed key. One bad setting stops the whole reading.
    ini.write("[QORA]\r\nChaveAutenticacao=CURTA_DEMAIS\r\nPermiteDesign=S\r\n");
    ini.close();
    definePastaPrograma(dir.path() + "/");
    teste::DialogoRoteiro dialogos;
    EXPECT_FALSE(ModuloLiberado({"q582", "QORA8", "design"}));
    // Reset before the assertions: a failed ASSERT leaves the test at once, and later tests would
    // then look for their settings in a deleted folder.
    definePastaPrograma({});
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains("ChaveAutenticacao"));
}

TEST(HandshakeSemPrincipal, ModuleCodeComesFromTheProgramFileName)
{
    // The digit in the folder name plays no part, nor does the extension. A program name that is
    // not recognised gives "0".
    EXPECT_EQ(CodigoModulo(QStringLiteral("C:/QORA_8/q582.exe")), QStringLiteral("7"));
    EXPECT_EQ(CodigoModulo(QStringLiteral("/opt/q582/bin/q582")), QStringLiteral("7"));
    EXPECT_EQ(CodigoModulo(QStringLiteral("/opt/q582/bin/outro")), QStringLiteral("0"));
}

TEST(ChavesSuite, InstallationSettingsOverrideTheBuiltInValuesAndBadOnesAreNamedNotShown)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath("QORA.INI");
    const ChavesSuite padrao = ChavesSuite::padrao();
    // A missing file is no error: the built-in values apply and the design user stays disallowed.
    const ChavesSuite semArquivo = ChavesSuite::ler(ini);
    EXPECT_EQ(semArquivo.chaveAutenticacao, padrao.chaveAutenticacao);
    EXPECT_FALSE(semArquivo.permiteDesign);

    // Each call replaces the whole file, so no setting is left from the call before. The QFile
    // closes when the lambda ends, which puts the text on disk before it is read.
    auto escreve = [&](const QByteArray &texto) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[QORA]\r\nAno=2026\r\n" + texto);
    };
    escreve("ChaveAutenticacao=Zz9!\r\nTextoAutenticacao=ABCDEFGHIJ01234567\r\nPermiteDesign=S\r\n");
    const ChavesSuite lidas = ChavesSuite::ler(ini);
    EXPECT_EQ(lidas.chaveAutenticacao, QStringLiteral("Zz9!"));
    EXPECT_EQ(lidas.textoAutenticacao, QStringLiteral("ABCDEFGHIJ01234567"));
    // Settings are overridden one by one: the file doesn't mention this one, so it keeps its
    // built-in value.
    EXPECT_EQ(lidas.chaveSenha, padrao.chaveSenha);
    EXPECT_TRUE(lidas.permiteDesign);

    escreve("TextoAutenticacao=abcSEGREDO1\r\n");
    try {
        ChavesSuite::ler(ini);
        ADD_FAILURE() << "sem erro";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains("TextoAutenticacao"));
        // The message may name the faulty setting but must not repeat its value, which could be a
        // real secret.
        EXPECT_FALSE(e.mensagem().contains("SEGREDO"));
    }
}

// The built-in keys are the same in every copy of the program: the demo installation
// writes its own.
class InstalacaoDemo : public teste::InstalacaoTeste {};

TEST_F(InstalacaoDemo, HasHandshakeKeysOfItsOwn)
{
    const ChavesSuite padrao = ChavesSuite::padrao();
    const ChavesSuite propria = ChavesSuite::ler();  // well formed, or this throws
    EXPECT_NE(propria.chaveAutenticacao, padrao.chaveAutenticacao);
    EXPECT_NE(propria.textoAutenticacao, padrao.textoAutenticacao);

    QTemporaryDir outraPasta;
    // A second installation in its own folder must get a different text, which shows that the
    // generator doesn't write one fixed value everywhere.
    const auto outra = gerador::Instalacao::em(outraPasta.path(), Ano);
    outra.criarPastas();
    outra.escreverConfiguracao();
    EXPECT_NE(ChavesSuite::ler(outra.arquivoIni()).textoAutenticacao, propria.textoAutenticacao);

    // Writing the configuration again keeps the keys the suite already shares.
    instalacao().escreverConfiguracao();
    EXPECT_EQ(ChavesSuite::ler().chaveAutenticacao, propria.chaveAutenticacao);
    EXPECT_EQ(ChavesSuite::ler().textoAutenticacao, propria.textoAutenticacao);
}

}  // namespace
