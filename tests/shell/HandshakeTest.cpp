#include "shell/uKVQModulo.h"

#include "platform/ErroAplicacao.h"
#include "shell/Caminhos.h"
#include "shell/ChavesSuite.h"
#include "shell/ProtocoloSuite.h"
#include "shell/ServidorSuite.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// The suite's main module in a thread of its own, with its own event loop, so that the
// module's blocking hand-shake in the test's thread talks to it over a real socket.
class PrincipalEmThread : public QThread {
public:
    PrincipalEmThread(QString nome, ServidorSuite::Responde responde)
        : m_nome(std::move(nome)), m_responde(std::move(responde))
    {
        start();
        m_pronto.acquire();
    }
    ~PrincipalEmThread() override
    {
        quit();
        wait();
    }
    QString erro;

protected:
    void run() override
    {
        ServidorSuite servidor(m_responde);
        try {
            servidor.escuta(m_nome);
        } catch (const ErroAplicacao &e) {
            erro = e.mensagem();
            m_pronto.release();
            return;
        }
        m_pronto.release();
        exec();
    }

private:
    QString m_nome;
    ServidorSuite::Responde m_responde;
    QSemaphore m_pronto;
};

QString canalUnico()
{
    return QStringLiteral("q582-teste-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

ChavesSuite chaves()
{
    ChavesSuite c;
    c.chaveAutenticacao = QStringLiteral("ABCD");
    c.textoAutenticacao = QStringLiteral("TESTEQORAM12345678");
    c.chaveSenha = QStringLiteral("WXYZ");
    return c;
}

const QStringList Argumentos = {QStringLiteral("q582"), QStringLiteral("QORA8"), QStringLiteral("JOAO")};

// Answers as an honest main module, then spoils the answer the scenario's way.
ServidorSuite::Responde alterada(std::function<void(RespostaPrincipal &)> altera, const QString &chave = "ABCD")
{
    return [altera, chave](const QByteArray &pedido) -> std::optional<QByteArray> {
        const TEvCriptografa cripto(QStringLiteral("ABCD"));
        auto r = LeResposta(cripto, RespostaSuite(chaves(), QStringLiteral("JOAO"))(pedido));
        altera(*r);
        return MontaResposta(TEvCriptografa(chave), *r);
    };
}

struct Cenario {
    const char *nome;
    ServidorSuite::Responde responde;
    bool liberado;
    QString mensagem;  // empty: no message at all
};

std::vector<Cenario> cenarios()
{
    const auto honesta = RespostaSuite(chaves(), QStringLiteral("JOAO"));
    return {
        {"logadoComPermissao", honesta, true, {}},
        {"ninguemLogado", RespostaSuite(chaves(), QString()), false, MsgEntreUsuarioSenha},
        {"semPermissao", RespostaSuite(chaves(), QStringLiteral("JOAO"), false), false, MsgSemPermissaoModulo},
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

void PrintTo(const Cenario &c, std::ostream *os) { *os << c.nome; }

class Handshake : public ::testing::TestWithParam<Cenario> {};

TEST_P(Handshake, OverARealSocketGivesTheVerdictAndItsMessage)
{
    const Cenario &c = GetParam();
    const QString canal = canalUnico();
    PrincipalEmThread principal(canal, c.responde);
    ASSERT_TRUE(principal.erro.isEmpty()) << principal.erro.toStdString();

    teste::DialogoRoteiro dialogos;
    TfrmKVQModulo modulo(Argumentos, chaves(), canal, QStringLiteral("7"));
    modulo.defineEsperas(2000, 400);
    EXPECT_EQ(modulo.MODULO_LIBERADO(), c.liberado);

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

TEST(HandshakeSemPrincipal, MissingMainModuleAndUnallowedDesignAreRefused)
{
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
}

TEST(HandshakeSemPrincipal, AMalformedInstallationSettingIsReportedAndRefused)
{
    QTemporaryDir dir;
    QFile ini(QDir(dir.path()).filePath("QORA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QORA]\r\nChaveAutenticacao=CURTA_DEMAIS\r\nPermiteDesign=S\r\n");
    ini.close();
    definePastaPrograma(dir.path() + "/");
    teste::DialogoRoteiro dialogos;
    EXPECT_FALSE(ModuloLiberado({"q582", "QORA8", "design"}));
    definePastaPrograma({});
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains("ChaveAutenticacao"));
}

TEST(HandshakeSemPrincipal, ModuleCodeComesFromTheProgramFileName)
{
    EXPECT_EQ(CodigoModulo(QStringLiteral("C:/QORA_8/q582.exe")), QStringLiteral("7"));
    EXPECT_EQ(CodigoModulo(QStringLiteral("/opt/q582/bin/q582")), QStringLiteral("7"));
    EXPECT_EQ(CodigoModulo(QStringLiteral("/opt/q582/bin/outro")), QStringLiteral("0"));
}

TEST(ChavesSuite, InstallationSettingsOverrideTheBuiltInValuesAndBadOnesAreNamedNotShown)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath("QORA.INI");
    const ChavesSuite padrao = ChavesSuite::padrao();
    const ChavesSuite semArquivo = ChavesSuite::ler(ini);
    EXPECT_EQ(semArquivo.chaveAutenticacao, padrao.chaveAutenticacao);
    EXPECT_FALSE(semArquivo.permiteDesign);

    auto escreve = [&](const QByteArray &texto) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[QORA]\r\nAno=2026\r\n" + texto);
    };
    escreve("ChaveAutenticacao=Zz9!\r\nTextoAutenticacao=ABCDEFGHIJ01234567\r\nPermiteDesign=S\r\n");
    const ChavesSuite lidas = ChavesSuite::ler(ini);
    EXPECT_EQ(lidas.chaveAutenticacao, QStringLiteral("Zz9!"));
    EXPECT_EQ(lidas.textoAutenticacao, QStringLiteral("ABCDEFGHIJ01234567"));
    EXPECT_EQ(lidas.chaveSenha, padrao.chaveSenha);
    EXPECT_TRUE(lidas.permiteDesign);

    escreve("TextoAutenticacao=abcSEGREDO1\r\n");
    try {
        ChavesSuite::ler(ini);
        ADD_FAILURE() << "sem erro";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains("TextoAutenticacao"));
        EXPECT_FALSE(e.mensagem().contains("SEGREDO"));
    }
}

}  // namespace
