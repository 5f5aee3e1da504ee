/*
 * Shows the module's messages and returns the button chosen. MensagemDlg packs its arguments into
 * a request and hands it to the current service, which is the installed one or, without one, a
 * shared DialogoQt. The Qt service opens a modal box and waits for the user; the console service
 * prints to stderr and answers at once. Both go through kOrdem, so the order of that array decides
 * the button layout, the captions and the console's fallback answer.
 */
#include "platform/Dialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace q582 {
namespace {

// Not owned: nothing here deletes it, so an installed service must stay alive until another one,
// or null, replaces it.
ServicoDialogo *g_servico = nullptr;

// The order in which a dialog lays out its buttons and hands out the captions.
constexpr std::array<Botao, 11> kOrdem{BotaoSim, BotaoNao, BotaoOk, BotaoCancelar, BotaoAbortar,
                                       BotaoRepetir, BotaoIgnorar, BotaoTodos, BotaoNaoParaTodos,
                                       BotaoSimParaTodos, BotaoAjuda};

// The & marks the keyboard shortcut letter. A value not listed gives an empty caption.
QString legendaPadrao(Botao b)
{
    switch (b) {
    case BotaoSim: return QStringLiteral("&Sim");
    case BotaoNao: return QStringLiteral("&Não");
    case BotaoOk: return QStringLiteral("OK");
    case BotaoCancelar: return QStringLiteral("Cancelar");
    case BotaoAbortar: return QStringLiteral("&Abortar");
    case BotaoRepetir: return QStringLiteral("&Repetir");
    case BotaoIgnorar: return QStringLiteral("&Ignorar");
    case BotaoTodos: return QStringLiteral("&Todos");
    case BotaoNaoParaTodos: return QStringLiteral("N&ão para todos");
    case BotaoSimParaTodos: return QStringLiteral("Sim para &todos");
    case BotaoAjuda: return QStringLiteral("&Ajuda");
    default: return {};
    }
}

}  // namespace

ServicoDialogo &ServicoDialogo::atual()
{
    static DialogoQt qt;
    return g_servico ? *g_servico : qt;
}

void ServicoDialogo::instala(ServicoDialogo *servico) { g_servico = servico; }

QString TituloPadrao(TipoDialogo tipo)
{
    switch (tipo) {
    case TipoDialogo::Aviso: return QStringLiteral("Atenção");
    case TipoDialogo::Erro: return QStringLiteral("Erro");
    case TipoDialogo::Informacao: return QStringLiteral("Informação");
    case TipoDialogo::Confirmacao: return QStringLiteral("Confirmação");
    case TipoDialogo::Personalizado: break;
    }
    return QApplication::applicationDisplayName();
}

Botao DialogoQt::mostra(const PedidoDialogo &pedido)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(pedido.titulo);
    // The module's texts break lines with "\r", as the suite's message boxes did.
    QString texto = pedido.texto;
    // The pair is replaced first; otherwise each "\r\n" would turn into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box.setText(texto);
    switch (pedido.tipo) {
    case TipoDialogo::Aviso: box.setIcon(QMessageBox::Warning); break;
    case TipoDialogo::Erro: box.setIcon(QMessageBox::Critical); break;
    case TipoDialogo::Informacao: box.setIcon(QMessageBox::Information); break;
    case TipoDialogo::Confirmacao: box.setIcon(QMessageBox::Question); break;
    case TipoDialogo::Personalizado: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<std::pair<QAbstractButton *, Botao>> botoes;
    int legenda = 0;
    for (Botao botao : kOrdem) {
        if (!(pedido.botoes & botao)) continue;
        // Captions go by position among the buttons shown, not by the order in which the caller
        // named the buttons. With Sim and Não requested and a single caption, Sim takes it and Não
        // keeps its default. Custom captions are cut to 20 characters.
        QString rotulo = legenda < pedido.legendas.size() ? pedido.legendas.at(legenda).left(20)
                                                         : legendaPadrao(botao);
        ++legenda;
        // The role does not affect the returned value, which comes from the button itself. It
        // matters for Escape: Qt ties that key to the reject button when there is exactly one.
        QPushButton *b = box.addButton(rotulo, botao == BotaoNao || botao == BotaoCancelar
                                                  ? QMessageBox::RejectRole
                                                  : QMessageBox::AcceptRole);
        if (botao == pedido.padrao) box.setDefaultButton(b);
        botoes.emplace_back(b, botao);
    }
    QApplication::beep();
    if (auto *w = QApplication::activeWindow()) w->raise();
    box.exec();
    // The box still owns its buttons here, so the pointers can be compared. A request without any
    // known button gets an OK button from Qt that is not in the list, and the answer is then
    // BotaoNenhum.
    for (const auto &[b, botao] : botoes)
        if (box.clickedButton() == b) return botao;
    return BotaoNenhum;
}

Botao DialogoConsole::mostra(const PedidoDialogo &pedido)
{
    QString texto = pedido.texto;
    texto.replace(u'\r', u'\n');
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(pedido.titulo), qUtf8Printable(texto));
    // No input is read: the default button is the answer, or else the first requested one in
    // kOrdem. Sim and Não without a default give BotaoSim.
    if (pedido.padrao != BotaoNenhum) return pedido.padrao;
    for (Botao botao : kOrdem)
        if (pedido.botoes & botao) return botao;
    return BotaoNenhum;
}

Botao MensagemDlg(const QString &texto, TipoDialogo tipo, Botoes botoes, const QString &titulo,
                  const QStringList &legendas, Botao padrao)
{
    PedidoDialogo pedido;
    pedido.texto = texto;
    pedido.tipo = tipo;
    pedido.titulo = titulo.isEmpty() ? TituloPadrao(tipo) : titulo;
    pedido.botoes = botoes;
    pedido.legendas = legendas;
    pedido.padrao = padrao;
    return ServicoDialogo::atual().mostra(pedido);
}

}  // namespace q582
