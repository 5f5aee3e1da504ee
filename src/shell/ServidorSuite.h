#pragma once
// The suite main module's side of the hand-shake: it listens on the main module's
// socket and answers each module's request. q582-suite runs it to start the module as
// the suite would; the tests run it as the module's peer.

#include "shell/ChavesSuite.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace q582 {

// The honest answer of a main module where `usuario` is logged in (nobody when empty):
// the request's echo, "T" for a logged-in user, and "T" for the right to open a module
// the suite knows when `permitido`. A request that is not a request of the suite (wrong
// size, another authentication text, a number that does not match) gets an empty echo
// and "F" for both flags.
class RespostaSuite {
public:
    RespostaSuite(const ChavesSuite &chaves, QString usuario, bool permitido = true);
    QByteArray operator()(const QByteArray &pedido) const;

private:
    ChavesSuite m_chaves;
    QString m_usuario;
    bool m_permitido;
};

class ServidorSuite : public QObject {
    Q_OBJECT
public:
    // The answer record to send back for a request record, or none (stay silent).
    using Responde = std::function<std::optional<QByteArray>(const QByteArray &pedido)>;

    explicit ServidorSuite(Responde responde, QObject *parent = nullptr);
    ~ServidorSuite() override;

    // Listens on `nome`, for this user only. A socket file left behind by a main module
    // that is gone is replaced; one that still answers is not. Throws ErroAplicacao.
    void escuta(const QString &nome);

private:
    void novaConexao();
    void leDe(QLocalSocket *socket);

    Responde m_responde;
    QLocalServer *m_servidor;
};

}  // namespace q582
