#include "shell/uKVQModulo.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "shell/ProtocoloSuite.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRandomGenerator>

#include <unistd.h>

#include <utility>

namespace q582 {
namespace {

const QString Design = QStringLiteral("design");
// The user a design start runs as.
const QString UsuarioDesign = QStringLiteral("MASTER");

QString &usuarioDaExecucao()
{
    static QString usuario;
    return usuario;
}

void aviso(const QString &texto)
{
    MensagemDlg(texto, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
}

}  // namespace

QString CodigoModulo(const QString &arquivoPrograma)
{
    // Only this module's files are listed; the suite keeps the codes of its other programs.
    struct Programa {
        const char *arquivo;
        const char *codigo;
    };
    static constexpr Programa Tabela[] = {{"Q582.EXE", "7"}, {"Q582", "7"}};
    const QString nome = QFileInfo(arquivoPrograma).fileName().toUpper();
    for (const Programa &p : Tabela)
        if (nome == QLatin1String(p.arquivo)) return QString::fromLatin1(p.codigo);
    return QStringLiteral("0");
}

QString UsuarioLinhaComando(const QStringList &argumentos)
{
    return argumentos.value(2);
}

TfrmKVQModulo::TfrmKVQModulo(QStringList argumentos, const ChavesSuite &chaves, QString canal, QString codigoModulo)
    : m_argumentos(std::move(argumentos)),
      m_chaves(chaves),
      m_canal(std::move(canal)),
      m_codigoModulo(std::move(codigoModulo)),
      CripAutentica(chaves.chaveAutenticacao),
      m_uidDoPar(UidDoPar)
{
}

TfrmKVQModulo::TfrmKVQModulo(QStringList argumentos, const ChavesSuite &chaves)
    : TfrmKVQModulo(std::move(argumentos), chaves, NomeCanalSuite(),
                    CodigoModulo(QCoreApplication::applicationFilePath()))
{
}

void TfrmKVQModulo::defineEsperas(int conexaoMs, int respostaMs)
{
    m_esperaConexao = conexaoMs;
    m_esperaResposta = respostaMs;
}

bool TfrmKVQModulo::MODULO_LIBERADO()
{
    m_respondeu = false;
    m_permitido = false;
    m_liberado = false;
    m_usuarioResposta.clear();
    m_usuario.clear();

    if (UsuarioLinhaComando(m_argumentos) == Design) {
        if (m_chaves.permiteDesign) {
            m_liberado = m_permitido = m_respondeu = true;
            m_usuario = UsuarioDesign;
            return true;
        }
        aviso(MsgSoModuloPrincipal);
        return false;
    }

    try {
        if (!conversaComPrincipal()) {
            m_respondeu = true;
            aviso(MsgSoModuloPrincipal);
            return false;
        }
    } catch (const std::exception &) {
        aviso(MsgSoModuloPrincipal);
        return false;
    }

    bool resultado = m_liberado;
    if (m_liberado && !m_permitido) {
        aviso(MsgSemPermissaoModulo);
        resultado = false;
    }
    if (!m_respondeu) {
        aviso(MsgAtualizeModuloPrincipal);
        resultado = false;
    }
    if (resultado) m_usuario = m_usuarioResposta;
    return resultado;
}

bool TfrmKVQModulo::conversaComPrincipal()
{
    QLocalSocket socket;
    socket.connectToServer(m_canal);
    if (!socket.waitForConnected(m_esperaConexao)) return false;
    // Whoever holds the name must be this user's own main module: the authentication
    // text never goes to, and no answer is taken from, another user's process.
    const std::optional<uint> par = m_uidDoPar ? m_uidDoPar(socket.socketDescriptor()) : std::nullopt;
    if (!par || *par != uint(::geteuid())) return false;

    // A fresh number per run stands for the window handle: an answer must echo it, so an
    // answer prepared for another run does not pass.
    const QString numero = QString::number(QRandomGenerator::system()->bounded(1u, 0xFFFFFFFFu));
    m_enviado = m_chaves.textoAutenticacao + numero;
    const QByteArray pedido = MontaPedido(CripAutentica, {numero, m_enviado, m_codigoModulo});

    QDeadlineTimer prazo(m_esperaResposta);
    socket.write(EmpacotaCopyData(0, pedido));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(prazo.remainingTime()))) {
    }
    if (socket.bytesToWrite() > 0) return false;  // the request never got through

    // Only the one answer given while the request is pending counts.
    QByteArray recebido;
    quint32 identificador = 0;
    QByteArray registro;
    for (;;) {
        recebido += socket.readAll();
        const Envelope e = DesempacotaCopyData(recebido, identificador, registro);
        if (e == Envelope::Completo) {
            WMCopyData(registro);
            break;
        }
        if (e == Envelope::Invalido || socket.state() != QLocalSocket::ConnectedState || prazo.hasExpired()) break;
        socket.waitForReadyRead(int(prazo.remainingTime()));
    }
    socket.abort();
    return true;
}

void TfrmKVQModulo::WMCopyData(const QByteArray &registro)
{
    const auto resposta = LeResposta(CripAutentica, registro);
    if (!resposta) return;
    m_respondeu = true;
    if (UsuarioLinhaComando(m_argumentos) == Design) return;

    if (resposta->eco != m_enviado) {
        m_liberado = false;
        aviso(MsgSoModuloPrincipal);
    } else if (resposta->logado != QLatin1String("T")) {
        // Only an explicit "T" is a logged-in user; a missing or garbled flag is not.
        m_liberado = false;
        aviso(MsgEntreUsuarioSenha);
    } else if (resposta->dadosUsuario[0] != UsuarioLinhaComando(m_argumentos)) {
        // The main module starts the module with its own user's code: another one was put
        // there by someone else, to borrow that user's rights.
        m_liberado = false;
        aviso(MsgSoModuloPrincipal);
    } else {
        m_liberado = true;
        m_usuarioResposta = resposta->dadosUsuario[0];
    }
    m_permitido = resposta->permitido == QLatin1String("T");
}

bool ModuloLiberado(const QStringList &argumentos)
{
    usuarioDaExecucao().clear();
    std::optional<TfrmKVQModulo> handshake;
    try {
        handshake.emplace(argumentos, ChavesSuite::ler());
    } catch (const ErroAplicacao &e) {
        aviso(e.mensagem());
        return false;
    }
    const bool liberado = handshake->MODULO_LIBERADO();
    usuarioDaExecucao() = handshake->Usuario();
    return liberado;
}

QString UsuarioDaExecucao()
{
    return usuarioDaExecucao();
}

}  // namespace q582
