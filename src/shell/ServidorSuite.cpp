/*
 * Answers the modules' requests in the place of the suite's main module, over a local socket. The
 * server takes each connection, gathers its bytes until an envelope is whole, hands the request
 * record to the function given at construction and writes back what that returns, if anything.
 * RespostaSuite can be that function: it checks the request's authentication text against its
 * number and builds the reply record.
 */
#include "shell/ServidorSuite.h"

#include "platform/ErroAplicacao.h"
#include "shell/ECripto.h"
#include "shell/ProtocoloSuite.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <utility>

namespace q582 {

RespostaSuite::RespostaSuite(const ChavesSuite &chaves, QString usuario, bool permitido)
    : m_chaves(chaves), m_usuario(std::move(usuario)), m_permitido(permitido)
{
}

QByteArray RespostaSuite::operator()(const QByteArray &pedido) const
{
    const TEvCriptografa cripto(m_chaves.chaveAutenticacao);
    RespostaPrincipal r;
    // Both flags start at "F" and the echo empty, so a request that fails the check below still
    // gets a reply, a refusing one.
    r.logado = r.permitido = QStringLiteral("F");
    const auto p = LePedido(cripto, pedido);
    const bool autentico = p && !p->numero.isEmpty() && p->autenticacao == m_chaves.textoAutenticacao + p->numero;
    if (autentico) {
        r.dadosUsuario[0] = m_usuario;
        r.eco = p->autenticacao;
        const bool logado = !m_usuario.isEmpty();
        r.logado = logado ? QStringLiteral("T") : QStringLiteral("F");
        // An empty module code or "0" counts as unknown: a logged-in user then gets "T" for the
        // login but "F" for the right.
        const bool conhecido = !p->codigoModulo.isEmpty() && p->codigoModulo != QLatin1String("0");
        r.permitido = logado && m_permitido && conhecido ? QStringLiteral("T") : QStringLiteral("F");
    }
    return MontaResposta(cripto, r);
}

ServidorSuite::ServidorSuite(Responde responde, QObject *parent)
    : QObject(parent), m_responde(std::move(responde)), m_servidor(new QLocalServer(this))
{
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_servidor, &QLocalServer::newConnection, this, &ServidorSuite::novaConexao);
}

ServidorSuite::~ServidorSuite() = default;

void ServidorSuite::escuta(const QString &nome)
{
    // A live server is looked for first, for up to one second, because removeServer below would
    // take its name away like a stale one's.
    QLocalSocket outro;
    outro.connectToServer(nome);
    if (outro.waitForConnected(1000))
        throw ErroAplicacao(QStringLiteral("O Módulo Principal já está em execução."));
    QLocalServer::removeServer(nome);
    if (!m_servidor->listen(nome))
        throw ErroAplicacao(QStringLiteral("Não foi possível aguardar os módulos: ") + m_servidor->errorString());
}

void ServidorSuite::novaConexao()
{
    while (QLocalSocket *socket = m_servidor->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { leDe(socket); });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read here.
        leDe(socket);
    }
}

void ServidorSuite::leDe(QLocalSocket *socket)
{
    // Whatever is not yet a whole envelope waits on the socket for the rest.
    QByteArray buffer = socket->property("recebido").toByteArray() + socket->readAll();
    quint32 identificador = 0;
    QByteArray pedido;
    const Envelope e = DesempacotaCopyData(buffer, identificador, pedido);
    socket->setProperty("recebido", buffer);
    if (e == Envelope::Incompleto) return;
    if (e == Envelope::Invalido || identificador != 0 || pedido.size() != TamanhoPedido) {
        socket->abort();
        return;
    }
    if (const auto resposta = m_responde(pedido)) {
        socket->write(EmpacotaCopyData(0, *resposta));
        socket->flush();
    }
}

}  // namespace q582
