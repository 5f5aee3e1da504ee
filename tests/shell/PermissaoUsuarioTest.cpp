#include "shell/PermissaoUsuario.h"

#include "PrincipalSuiteTeste.h"
#include "ReferenciaCifra.h"
#include "fixture/InstalacaoTeste.h"
#include "shell/ChavesSuite.h"
#include "shell/ProtocoloSuite.h"
#include "shell/uKVQModulo.h"
#include "support/DialogoRoteiro.h"
#include "platform/Win1252.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace q582;
using teste::cifraRef;

namespace {

const std::string ChavePermissaoUsuario = "ABCD";

// Flags text with `c` at position 20 (and "S" everywhere else), as long as `tamanho`.
std::string direitos(char c, std::size_t tamanho = 25)
{
    std::string s(tamanho, 'S');
    if (tamanho >= 20) s[19] = c;
    return s;
}

// A database with the suite's table SENHA, its rows written as the suite writes them:
// code and rights enciphered under the rights key.
class PermissaoUsuarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        params.database = QDir(dir.path()).filePath("SENHA.FDB");
        db::Connection::create(params);
        conexao.open(params);
        db::ScriptRunner scripts(conexao);
        scripts.runFile(QStringLiteral(Q582_SOURCE_DIR "/db/schema/010_dominios.sql"));
        scripts.runFile(QStringLiteral(Q582_SOURCE_DIR "/db/schema/020_entidade.sql"));
    }

    // `usuario` and `permissao` are Windows-1252 bytes.
    void grava(const std::string &usuario, const std::optional<std::string> &permissao)
    {
        db::Query q(conexao, "INSERT INTO SENHA (CODIGO, PERMISSAO) VALUES (:CODIGO, :PERMISSAO)");
        q.setParam("CODIGO", fromWin1252(cifraRef(ChavePermissaoUsuario, usuario)));
        q.setParam("PERMISSAO", permissao ? QVariant(fromWin1252(cifraRef(ChavePermissaoUsuario, *permissao))) : QVariant());
        q.execute();
    }

    QTemporaryDir dir;
    db::ConnectionParams params;
    db::Connection conexao;
};

TEST_F(PermissaoUsuarioTest, ThePublishingRightIsTheTwentiethFlagOfTheUsersRow)
{
    grava("JOAO", direitos('S'));
    grava("MARIA", direitos('N'));
    grava("PEDRO", direitos('S', 19));
    grava("O'HARA", direitos('S'));
    grava("LUCAS", std::nullopt);
    grava("Z\xC2", direitos('S'));  // "ZÂ": its first enciphered byte is 0x81, undefined in Windows-1252

    struct Caso {
        QString usuario;
        bool permitido;
    };
    const Caso casos[] = {
        {"JOAO", true},
        {"MARIA", false},
        {"PEDRO", false},   // rights text shorter than 20
        {"O'HARA", true},   // a quote in the code is only data
        {"LUCAS", false},   // no rights at all
        {"ANA", false},     // no row
        {QStringLiteral("ZÂ"), true},
        {"JOAO' OR ''='", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PermissaoUsuario(conexao, c.usuario, QString::fromStdString(ChavePermissaoUsuario)), c.permitido)
            << c.usuario.toStdString();
    // Rows written under another key are not this installation's users.
    EXPECT_FALSE(PermissaoUsuario(conexao, "JOAO", "ABCE"));
}

}  // namespace

// The demo installation's logged-in user (q582-suite's default) may publish.
class PermissaoNaDemonstracao : public q582::teste::InstalacaoTeste {};

TEST_F(PermissaoNaDemonstracao, TheDemoUserMayPublish)
{
    q582::db::Connection c(parametrosBanco());
    EXPECT_TRUE(q582::PermissaoUsuario(c, QStringLiteral("MASTER"), q582::ChavesSuite::padrao().chaveSenha));
    EXPECT_FALSE(q582::PermissaoUsuario(c, QStringLiteral("OUTRO"), q582::ChavesSuite::padrao().chaveSenha));
}

// The right belongs to the user the suite's main module vouched for in the hand-shake,
// whatever code a wrapper puts on the command line.
TEST_F(PermissaoNaDemonstracao, TheRightIsTheVouchedUsersNeverTheCommandLines)
{
    using namespace q582;
    teste::RuntimePrivado runtime;
    const ChavesSuite chaves = ChavesSuite::ler();
    // A main module where `logado` is logged in; this test program is not one of the
    // suite's, so its right to open is granted here.
    auto principal = [&](const QString &logado) {
        return [chaves, logado](const QByteArray &pedido) -> std::optional<QByteArray> {
            const TEvCriptografa cripto(chaves.chaveAutenticacao);
            auto r = LeResposta(cripto, RespostaSuite(chaves, logado)(pedido));
            r->permitido = QStringLiteral("T");
            return MontaResposta(cripto, *r);
        };
    };
    db::Connection c(parametrosBanco());
    teste::DialogoRoteiro dialogos;
    {
        teste::PrincipalEmThread suite(NomeCanalSuite(), principal(QStringLiteral("MASTER")));
        ASSERT_TRUE(suite.erro.isEmpty()) << suite.erro.toStdString();
        EXPECT_TRUE(ModuloLiberado({"q582", "QORA8", "MASTER"}));
        EXPECT_TRUE(PermissaoUsuario(c));
    }
    {
        teste::PrincipalEmThread suite(NomeCanalSuite(), principal(QStringLiteral("OUTRO")));
        ASSERT_TRUE(suite.erro.isEmpty()) << suite.erro.toStdString();
        EXPECT_FALSE(ModuloLiberado({"q582", "QORA8", "MASTER"}));
        EXPECT_FALSE(PermissaoUsuario(c));
    }
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, MsgSoModuloPrincipal);
}
