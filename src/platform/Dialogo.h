#pragma once
// The one way the module talks to the user through message boxes and questions.
// Windows and routines call MensagemDlg (or the service directly); the application
// installs the Qt implementation, tests install a scripted double, so no test ever
// blocks on a modal window.

#include <QString>
#include <QStringList>

namespace q582 {

enum class TipoDialogo { Aviso, Erro, Informacao, Confirmacao, Personalizado };

// Buttons and modal results share one set of values; a set of buttons is their OR.
enum Botao : unsigned {
    BotaoNenhum = 0,
    BotaoSim = 1u << 0,
    BotaoNao = 1u << 1,
    BotaoOk = 1u << 2,
    BotaoCancelar = 1u << 3,
    BotaoAbortar = 1u << 4,
    BotaoRepetir = 1u << 5,
    BotaoIgnorar = 1u << 6,
    BotaoTodos = 1u << 7,
    BotaoNaoParaTodos = 1u << 8,
    BotaoSimParaTodos = 1u << 9,
    BotaoAjuda = 1u << 10,
};
using Botoes = unsigned;

struct PedidoDialogo {
    QString texto;
    QString titulo;        // already resolved: never empty
    TipoDialogo tipo = TipoDialogo::Informacao;
    Botoes botoes = BotaoOk;
    QStringList legendas;  // captions for the buttons in order (Sim, Não, Ok, ...), as far as given
    Botao padrao = BotaoNenhum;
};

class ServicoDialogo {
public:
    virtual ~ServicoDialogo() = default;
    // Shows the dialog and returns the button chosen (BotaoNenhum when closed otherwise).
    virtual Botao mostra(const PedidoDialogo &pedido) = 0;

    static ServicoDialogo &atual();
    // Installs `servico` (not owned) for the whole process; nullptr restores the Qt one.
    static void instala(ServicoDialogo *servico);
};

// Message boxes drawn by Qt, modal to the active window.
class DialogoQt : public ServicoDialogo {
public:
    Botao mostra(const PedidoDialogo &pedido) override;
};

// For runs without anyone at the screen (checks, batch runs): writes each dialog to the
// standard error and answers with its default button, or else the first it offers.
class DialogoConsole : public ServicoDialogo {
public:
    Botao mostra(const PedidoDialogo &pedido) override;
};

// The caption a dialog of this type gets when the caller gives none.
QString TituloPadrao(TipoDialogo tipo);

// The module's message dialog: caption by type when `titulo` is empty, buttons in the
// fixed order with the given captions (each cut to 20 characters), the default button
// focused. Returns the chosen button.
Botao MensagemDlg(const QString &texto, TipoDialogo tipo, Botoes botoes,
                  const QString &titulo = {}, const QStringList &legendas = {},
                  Botao padrao = BotaoNenhum);

}  // namespace q582
