#pragma once
// The module's hand-shake with the suite's main module, run once at start-up before the
// main window is usable. The module sends the main module its enciphered authentication
// text and module code and gets back whether a user is logged in there and may open
// this module; only then does start-up go on.
//
// The exchange is synchronous: the request goes out on the main module's local socket
// and the answer must come back on it within a bounded wait. A missing main module, an
// answer that does not echo what was sent (forged, garbled or enciphered with another
// key), no user logged in, no right to the module, or no complete answer in time each
// show their message and refuse.
//
//   TfrmKVQModulo h(QCoreApplication::arguments(), ChavesSuite::ler());
//   if (!h.MODULO_LIBERADO()) ... end the module
//
// Command line: the second argument (after the program) is the code of the user logged
// in to the main module. "design" in its place starts the module without the main
// module, but only where the installation allows it (ChavesSuite::permiteDesign);
// elsewhere it is refused as if the main module were missing.
//
// Who the user is comes from the main module itself: its answer carries the code of the
// user logged in there, and that user's rights are the run's (UsuarioDaExecucao). A
// command line naming anyone else was not written by the main module (a wrapper that
// starts the module as a user with more rights) and is refused as a forged answer is.
// The main module is trusted only when the process holding its socket belongs to the
// same system user as this one.

#include "shell/ChavesSuite.h"
#include "shell/ECripto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace q582 {

// Texts of the hand-shake's messages (caption "Atenção", warning icon).
inline const QString MsgSoModuloPrincipal =
    QStringLiteral("Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!");
inline const QString MsgEntreUsuarioSenha =
    QStringLiteral("Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!");
inline const QString MsgSemPermissaoModulo = QStringLiteral("Usuário não tem permissão para abrir o Módulo!!!");
inline const QString MsgAtualizeModuloPrincipal =
    QStringLiteral("Efetue a atualização do Módulo Principal para a Versão 8.21.14.418 ou superior!!!");

// The suite's code of a program file (compared upper-cased, folder ignored): "7" for
// this module, "0" for a file the suite does not know.
QString CodigoModulo(const QString &arquivoPrograma);

// The second command-line argument (the logged-in user's code); empty when absent.
QString UsuarioLinhaComando(const QStringList &argumentos);

class TfrmKVQModulo {
public:
    // `argumentos` as QCoreApplication::arguments() gives them (the program first).
    // `canal`: the main module's socket (NomeCanalSuite() in the product); `codigoModulo`:
    // this program's code (CodigoModulo of the executable's file in the product).
    TfrmKVQModulo(QStringList argumentos, const ChavesSuite &chaves, QString canal, QString codigoModulo);
    // The product's main module and this executable's code.
    TfrmKVQModulo(QStringList argumentos, const ChavesSuite &chaves);

    // Longest waits, in milliseconds, for the main module to accept the connection and
    // for its whole answer.
    void defineEsperas(int conexaoMs, int respostaMs);

    // Runs the hand-shake; true when the module may open. Shows the messages itself.
    bool MODULO_LIBERADO();

    // Who holds the main module's socket: the user id of the process at the other end of
    // a connected socket, none when the system cannot tell. UidDoPar by default.
    using UidDoParFn = std::function<std::optional<uint>(qintptr descritor)>;
    void defineUidDoPar(UidDoParFn uidDoPar) { m_uidDoPar = std::move(uidDoPar); }

    // The user the main module vouched for once MODULO_LIBERADO said yes ("MASTER" in
    // design mode); empty otherwise.
    const QString &Usuario() const { return m_usuario; }

    // Handles one answer record from the main module. A record too short to hold its
    // last field is not an answer and is ignored.
    void WMCopyData(const QByteArray &registro);

private:
    // Sends the request and waits for the answer; false when the main module is not there.
    bool conversaComPrincipal();

    QStringList m_argumentos;
    ChavesSuite m_chaves;
    QString m_canal;
    QString m_codigoModulo;
    TEvCriptografa CripAutentica;
    QString m_enviado;  // authentication text + number, as the echo must bring it back
    QString m_usuarioResposta;  // the user the answer named
    QString m_usuario;
    int m_esperaConexao = 3000;
    int m_esperaResposta = 10000;
    bool m_respondeu = false;
    bool m_permitido = false;
    bool m_liberado = false;
    UidDoParFn m_uidDoPar;
};

// Start-up's entry: reads the installation's settings and runs the hand-shake with the
// suite's main module. A malformed setting, or a socket folder that is not the user's
// alone, shows its own message and refuses. Sets UsuarioDaExecucao.
bool ModuloLiberado(const QStringList &argumentos);

// The user of this run: the one the main module vouched for in the last ModuloLiberado
// that said yes; empty before it or after a refusal. Rights are looked up for this user.
QString UsuarioDaExecucao();

}  // namespace q582
