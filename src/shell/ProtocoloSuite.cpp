#include "shell/ProtocoloSuite.h"

#include "platform/Win1252.h"

#include <QtEndian>

namespace q582 {
namespace {

struct Campo {
    int posicao;
    int capacidade;  // characters after the length byte
    int mantidos;    // characters the module keeps of the deciphered value
};

constexpr std::array<Campo, 3> CamposPedido = {{{0, 100, 100}, {101, 100, 100}, {202, 100, 100}}};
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
    registro[campo.posicao] = char(hex.size());
    registro.replace(campo.posicao + 1, hex.size(), hex);
}

QString le(const QByteArray &registro, const Campo &campo, const TEvCriptografa &cripto)
{
    const int tamanho = static_cast<unsigned char>(registro[campo.posicao]);
    if (tamanho > campo.capacidade) return {};
    const QString hex = QString::fromLatin1(registro.mid(campo.posicao + 1, tamanho));
    return HexParaTexto(cripto, hex).left(campo.mantidos);
}

QString usuarioDoSistema()
{
    QString nome = qEnvironmentVariable("USER");
    if (nome.isEmpty()) nome = qEnvironmentVariable("USERNAME");
    QString limpo;
    for (const QChar c : nome)
        if (c.isLetterOrNumber() && c.unicode() < 0x80) limpo.append(c);
    return limpo;
}

}  // namespace

QString NomeCanalSuite()
{
    const QString usuario = usuarioDoSistema();
    const QString classe = QString::fromLatin1(ClassePrincipalSuite);
    return usuario.isEmpty() ? classe : classe + QLatin1Char('-') + usuario;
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
    QByteArray envelope(8, '\0');
    qToLittleEndian<quint32>(identificador, envelope.data());
    qToLittleEndian<quint32>(quint32(registro.size()), envelope.data() + 4);
    return envelope + registro;
}

Envelope DesempacotaCopyData(QByteArray &buffer, quint32 &identificador, QByteArray &registro)
{
    if (buffer.size() < 8) return Envelope::Incompleto;
    const quint32 tamanho = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (tamanho > MaximoCopyData) return Envelope::Invalido;
    if (quint32(buffer.size()) < 8 + tamanho) return Envelope::Incompleto;
    identificador = qFromLittleEndian<quint32>(buffer.constData());
    registro = buffer.mid(8, qsizetype(tamanho));
    buffer.remove(0, 8 + qsizetype(tamanho));
    return Envelope::Completo;
}

}  // namespace q582
