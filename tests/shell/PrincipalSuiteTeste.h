#pragma once
// The suite's main module for the hand-shake tests: a ServidorSuite in a thread of its
// own, with its own event loop, so that the module's blocking hand-shake in the test's
// thread talks to it over a real socket; and a runtime folder of the test's own, so that
// the product's socket name (NomeCanalSuite) belongs to the test alone.

#include "platform/ErroAplicacao.h"
#include "shell/ServidorSuite.h"

#include <QByteArray>
#include <QFile>
#include <QSemaphore>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <utility>

namespace q582::teste {

class PrincipalEmThread : public QThread {
public:
    PrincipalEmThread(QString nome, ServidorSuite::Responde responde)
        : m_nome(std::move(nome)), m_responde(std::move(responde))
    {
        start();
        m_pronto.acquire();
    }
    ~PrincipalEmThread() override
    {
        quit();
        wait();
    }
    QString erro;  // why it could not listen; empty when it listens

protected:
    void run() override
    {
        ServidorSuite servidor(m_responde);
        try {
            servidor.escuta(m_nome);
        } catch (const ErroAplicacao &e) {
            erro = e.mensagem();
            m_pronto.release();
            return;
        }
        m_pronto.release();
        exec();
    }

private:
    QString m_nome;
    ServidorSuite::Responde m_responde;
    QSemaphore m_pronto;
};

// Sets an environment variable (unsets it, without a value) while this lives.
class AmbienteTemporario {
public:
    AmbienteTemporario(const char *nome, const std::optional<QByteArray> &valor)
        : m_nome(nome), m_anterior(qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt)
    {
        poe(valor);
    }
    ~AmbienteTemporario() { poe(m_anterior); }
    AmbienteTemporario(const AmbienteTemporario &) = delete;
    AmbienteTemporario &operator=(const AmbienteTemporario &) = delete;

private:
    void poe(const std::optional<QByteArray> &valor)
    {
        if (valor) qputenv(m_nome, *valor);
        else qunsetenv(m_nome);
    }
    const char *m_nome;
    std::optional<QByteArray> m_anterior;
};

// XDG_RUNTIME_DIR points at a new private folder while this lives.
class RuntimePrivado {
public:
    QString pasta() const { return m_pasta.path(); }

private:
    QTemporaryDir m_pasta;  // made with mode 0700
    AmbienteTemporario m_variavel{"XDG_RUNTIME_DIR", QFile::encodeName(m_pasta.path())};
};

}  // namespace q582::teste
