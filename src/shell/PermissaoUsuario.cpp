#include "shell/PermissaoUsuario.h"

#include "platform/Win1252.h"
#include "platform/db/Query.h"
#include "shell/ChavesSuite.h"
#include "shell/ECripto.h"
#include "shell/uKVQModulo.h"

namespace q582 {

bool PermissaoUsuario(db::Connection &conexao, const QString &usuario, const QString &chaveSenha)
{
    if (usuario.isEmpty()) return false;  // nobody vouched for: no rights at all
    const TEvCriptografa cripto(chaveSenha);
    // The column is Windows-1252 text: the enciphered bytes travel as the characters
    // those bytes are, and come back as the same bytes.
    db::Query q(conexao, QStringLiteral("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), fromWin1252(TextoParaBin(cripto, usuario)));
    q.open();
    if (q.eof()) return false;
    const QString permissao = BinParaTexto(cripto, toWin1252(q.value(QStringLiteral("PERMISSAO")).toString()));
    q.close();
    return permissao.size() >= 20 && permissao[19] == QLatin1Char('S');
}

bool PermissaoUsuario(db::Connection &conexao)
{
    return PermissaoUsuario(conexao, UsuarioDaExecucao(), ChavesSuite::ler().chaveSenha);
}

}  // namespace q582
