#pragma once
// The module's own failure: a Portuguese text meant for the user. Logic throws it
// instead of showing a message box; the application-wide handler (or the caller)
// shows mensagem() as it is.

#include <QString>

#include <stdexcept>

namespace q582 {

class ErroAplicacao : public std::runtime_error {
public:
    explicit ErroAplicacao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Ends an action silently: its message, if any, has already been shown. The
// application-wide handler lets it pass without a word.
class AbortoSilencioso : public std::exception {
public:
    const char *what() const noexcept override { return "operação abortada"; }
};

}  // namespace q582
