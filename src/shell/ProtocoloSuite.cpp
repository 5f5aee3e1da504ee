/*
 * Turns requests and replies between a module and the main program into fixed-size records of
 * enciphered text, and wraps them for a byte stream. A sender builds a record with a Monta
 * function and passes it to EmpacotaCopyData; a receiver collects bytes in a buffer, takes records
 * out with DesempacotaCopyData and decodes them with the matching Le function. Both ends need the
 * same cipher and the same field tables. The channel's name is a path inside a folder private to
 * the user, and UidDoPar reports who is at the other end of a socket.
 */
#include "shell/ProtocoloSuite.h"

#include "platform/ErroAplicacao.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace q582 {
namespace {

// A field takes capacidade + 1 bytes, so the next one starts at posicao + capacidade + 1: 0 + 100
// + 1 = 101, then 202.
struct Campo {
    int posicao;
    int capacidade;  // characters after the length byte
    int mantidos;    // characters the module keeps of the deciphered value
};

constexpr std::array<Campo, 3> CamposPedido = {{{0, 100, 100}, {101, 100, 100}, {202, 100, 100}}};
// Entries 0 to 5 are matched by index with dadosUsuario, and 6, 7 and 8 hold eco, logado and
// permitido. Reordering them changes the record for both ends.
constexpr std::array<Campo, 9> CamposResposta = {{{0, 120, 120},
                                                  {121, 100, 100},
                                                  {222, 120, 120},
                                                  {343, 100, 100},
                                                  {444, 100, 100},
                                                  {545, 100, 100},
                                                  {646, 100, 100},
                                                  {747, 111, 10},
                                                  {859, 30, 30}}};

// Writes the hexadecimal cipher of `valor`, cut to the field's room as a short string
// assignment cuts it.
void escreve(QByteArray &registro, const Campo &campo, const TEvCriptografa &cripto, const QString &valor)
{
    const QByteArray hex = TextoParaHex(cripto, valor).toLatin1().left(campo.capacidade);
    // The length byte counts hexadecimal characters, not those of the plain text. The record must
    // already have its full size; bytes after a short value keep their zeros.
    registro[campo.posicao] = char(hex.size());
    registro.replace(campo.posicao + 1, hex.size(), hex);
}

QString le(const QByteArray &registro, const Campo &campo, const TEvCriptografa &cripto)
{
    // Read as unsigned, since a length above 127 would turn negative in a signed char. A length
    // beyond the field's room gives an empty string, which callers cannot tell from an empty
    // value.
    const int tamanho = static_cast<unsigned char>(registro[campo.posicao]);
    if (tamanho > campo.capacidade) return {};
    const QString hex = QString::fromLatin1(registro.mid(campo.posicao + 1, tamanho));
    return HexParaTexto(cripto, hex).left(campo.mantidos);
}

// A folder only this process's user can enter: a real folder (not a link), the user's,
// with no permission for the group or the others.
bool soDoUsuario(const QString &pasta)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(pasta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

QString PastaCanalSuite()
{
    // An unset variable gives an empty, non-absolute path, so the temporary folder is used, as it
    // is when the runtime folder fails the check.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && soDoUsuario(runtime)) return QDir::cleanPath(runtime);

    const QString pasta = QDir::tempPath() + QStringLiteral("/q582-") + QString::number(::geteuid());
    // Made private in one step; one that is there already may be anyone's, so it is
    // checked, never trusted.
    if (::mkdir(QFile::encodeName(pasta).constData(), 0700) != 0) {
        // Saved at once, because building the message could change errno.
        const int erro = errno;
        if (erro != EEXIST)
            throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta %1: %2")
                                    .arg(pasta, QString::fromLocal8Bit(std::strerror(erro))));
    }
    if (!soDoUsuario(pasta))
        throw ErroAplicacao(QStringLiteral("A pasta %1 não é exclusiva deste usuário (deve pertencer a ele, com "
                                           "permissão 0700): a comunicação com o Módulo Principal não é segura.")
                                .arg(pasta));
    return pasta;
}

QString NomeCanalSuite()
{
    return PastaCanalSuite() + u'/' + QString::fromLatin1(ClassePrincipalSuite);
}

std::optional<uint> UidDoPar(qintptr descritor)
{
    ucred credenciais{};
    socklen_t tamanho = sizeof credenciais;
    // SO_PEERCRED makes the kernel supply the peer's credentials, so they do not depend on
    // anything the peer sends.
    if (descritor < 0 || ::getsockopt(int(descritor), SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) != 0)
        return std::nullopt;
    return uint(credenciais.uid);
}

QByteArray MontaPedido(const TEvCriptografa &cripto, const PedidoModulo &pedido)
{
    QByteArray registro(TamanhoPedido, '\0');
    escreve(registro, CamposPedido[0], cripto, pedido.numero);
    escreve(registro, CamposPedido[1], cripto, pedido.autenticacao);
    escreve(registro, CamposPedido[2], cripto, pedido.codigoModulo);
    return registro;
}

std::optional<PedidoModulo> LePedido(const TEvCriptografa &cripto, const QByteArray &registro)
{
    // The size must match exactly here, while LeResposta accepts a longer record and ignores the
    // excess.
    if (registro.size() != TamanhoPedido) return std::nullopt;
    return PedidoModulo{le(registro, CamposPedido[0], cripto), le(registro, CamposPedido[1], cripto),
                        le(registro, CamposPedido[2], cripto)};
}

QByteArray MontaResposta(const TEvCriptografa &cripto, const RespostaPrincipal &resposta)
{
    QByteArray registro(TamanhoResposta, '\0');
    for (std::size_t i = 0; i < resposta.dadosUsuario.size(); ++i)
        escreve(registro, CamposResposta[i], cripto, resposta.dadosUsuario[i]);
    escreve(registro, CamposResposta[6], cripto, resposta.eco);
    escreve(registro, CamposResposta[7], cripto, resposta.logado);
    escreve(registro, CamposResposta[8], cripto, resposta.permitido);
    return registro;
}

std::optional<RespostaPrincipal> LeResposta(const TEvCriptografa &cripto, const QByteArray &registro)
{
    if (registro.size() < TamanhoResposta) return std::nullopt;
    RespostaPrincipal r;
    for (std::size_t i = 0; i < r.dadosUsuario.size(); ++i) r.dadosUsuario[i] = le(registro, CamposResposta[i], cripto);
    r.eco = le(registro, CamposResposta[6], cripto);
    r.logado = le(registro, CamposResposta[7], cripto);
    r.permitido = le(registro, CamposResposta[8], cripto);
    return r;
}

QByteArray EmpacotaCopyData(quint32 identificador, const QByteArray &registro)
{
    // The header is the identifier and then the record's size, both little-endian: a 303-byte
    // record travels as 311 bytes.
    QByteArray envelope(8, '\0');
    qToLittleEndian<quint32>(identificador, envelope.data());
    qToLittleEndian<quint32>(quint32(registro.size()), envelope.data() + 4);
    return envelope + registro;
}

Envelope DesempacotaCopyData(QByteArray &buffer, quint32 &identificador, QByteArray &registro)
{
    if (buffer.size() < 8) return Envelope::Incompleto;
    const quint32 tamanho = qFromLittleEndian<quint32>(buffer.constData() + 4);
    // Tested before waiting for the body, so an excessive length is refused as soon as the header
    // arrives. The buffer is left as it was, and another call would give Invalido again.
    if (tamanho > MaximoCopyData) return Envelope::Invalido;
    if (quint32(buffer.size()) < 8 + tamanho) return Envelope::Incompleto;
    identificador = qFromLittleEndian<quint32>(buffer.constData());
    registro = buffer.mid(8, qsizetype(tamanho));
    // Removes just this envelope: with 320 bytes buffered and a size of 303, 9 bytes stay as the
    // start of the next one. Callers can repeat the call until it stops returning Completo.
    buffer.remove(0, 8 + qsizetype(tamanho));
    return Envelope::Completo;
}

}  // namespace q582
