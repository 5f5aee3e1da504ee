#pragma once
// The logged-in user's rights, kept by the suite in table SENHA: CODIGO holds the user's
// code and PERMISSAO a text of one-character flags, both enciphered (as enciphered
// bytes) under the installation's rights key (ChavesSuite::chaveSenha). The module
// reads one flag, the 20th: "S" allows publishing reports on the transparency portal.

#include <QString>

namespace q582 {

namespace db { class Connection; }

// Whether `usuario` may publish: the user's row is looked up by its enciphered code
// (bound as a parameter), and the deciphered rights have "S" at position 20. No user, no
// row, a NULL or a shorter text gives false. Database failures raise db::DbError.
bool PermissaoUsuario(db::Connection &conexao, const QString &usuario, const QString &chaveSenha);

// The same for the user the suite's main module vouched for in this run's hand-shake
// (UsuarioDaExecucao), never the command line's, with the installation's rights key.
bool PermissaoUsuario(db::Connection &conexao);

}  // namespace q582
