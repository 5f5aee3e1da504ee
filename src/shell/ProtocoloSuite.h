#pragma once
// What the module and the suite's main module exchange in the hand-shake: two fixed
// records of length-prefixed single-byte texts, each text the hexadecimal cipher of a
// value under the hand-shake key.
//
// Request (module to main module), 303 bytes, three fields of 1 length byte + 100:
//   0    the module's hand-shake number (stands for its window handle), decimal
//   101  the authentication text followed by that number
//   202  the module code
// Answer (main module to module), 890 bytes; offset, capacity and the characters kept
// once deciphered:
//   0 120 120    the code of the user logged in to the main module
//   121 100 100 | 222 120 120 | 343 100 100 | 444 100 100 | 545 100 100
//       (more user data, unused by the module)
//   646 100 100  echo of the authentication text and number
//   747 111 10   "T" when a user is logged in to the main module, "F" otherwise
//   859 30 30    "T" when that user may open the module
//
// Transport: a local socket named after the main module's window class
// (TFrmPrincipalQORA8) in a folder only its user can enter, so another user of the
// machine can neither take the name nor reach it; the module also asks the system which
// user holds the other end (UidDoPar). Each record travels in an envelope that carries
// what the window message's copy-data structure carried: the identifier (always 0) and
// the record's length, 4 bytes each, little-endian, then the record.

#include "shell/ECripto.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace q582 {

inline constexpr int TamanhoPedido = 303;
inline constexpr int TamanhoResposta = 890;
// The largest record an envelope may announce; more is not a record of the suite.
inline constexpr quint32 MaximoCopyData = 64 * 1024;

// Window class of the suite's main module, from which the socket name is derived.
inline constexpr char ClassePrincipalSuite[] = "TFrmPrincipalQORA8";

// The folder of the main module's socket for the user running this process: the
// runtime folder (XDG_RUNTIME_DIR) when it is the user's alone, otherwise "q582-" + the
// user id in the temporary folder, created with mode 0700. Throws ErroAplicacao, naming
// the folder, when that folder belongs to someone else or others may enter it.
QString PastaCanalSuite();
// The socket name (a path) of the main module for the user running this process.
QString NomeCanalSuite();

// The system user of the process at the other end of a connected local socket
// (QLocalSocket::socketDescriptor); none when the system cannot tell.
std::optional<uint> UidDoPar(qintptr descritor);

struct PedidoModulo {
    QString numero;        // decimal
    QString autenticacao;  // authentication text + numero
    QString codigoModulo;
};

struct RespostaPrincipal {
    std::array<QString, 6> dadosUsuario;
    QString eco;
    QString logado;
    QString permitido;
};

// The 303-byte request; each value is enciphered to hexadecimal with `cripto`.
QByteArray MontaPedido(const TEvCriptografa &cripto, const PedidoModulo &pedido);
// Reads a request; nullopt unless it is exactly 303 bytes.
std::optional<PedidoModulo> LePedido(const TEvCriptografa &cripto, const QByteArray &registro);

// The 890-byte answer.
QByteArray MontaResposta(const TEvCriptografa &cripto, const RespostaPrincipal &resposta);
// Reads an answer, keeping at most the characters each field keeps; nullopt when the
// record is too short to hold its last field. A field whose length byte exceeds its
// room, or whose text is not hexadecimal, reads as empty.
std::optional<RespostaPrincipal> LeResposta(const TEvCriptografa &cripto, const QByteArray &registro);

// Envelope of one record.
QByteArray EmpacotaCopyData(quint32 identificador, const QByteArray &registro);

enum class Envelope { Incompleto, Completo, Invalido };
// Takes one envelope from the front of `buffer` when it is all there. Invalido: it
// announces more than MaximoCopyData bytes.
Envelope DesempacotaCopyData(QByteArray &buffer, quint32 &identificador, QByteArray &registro);

}  // namespace q582
