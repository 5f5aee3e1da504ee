#pragma once
// Scripted stand-in for the dialog service: records every dialog the code under test
// shows and answers from a queue. A dialog that offers a choice (more than one button)
// with no answer queued fails the test instead of blocking; a plain message is answered
// with its only button.

#include "platform/Dialogo.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace q582::teste {

class DialogoRoteiro : public ServicoDialogo {
public:
    DialogoRoteiro() { ServicoDialogo::instala(this); }
    ~DialogoRoteiro() override { ServicoDialogo::instala(nullptr); }
    DialogoRoteiro(const DialogoRoteiro &) = delete;
    DialogoRoteiro &operator=(const DialogoRoteiro &) = delete;

    void responde(Botao b) { m_respostas.push_back(b); }

    Botao mostra(const PedidoDialogo &pedido) override
    {
        mostrados.push_back(pedido);
        if (!m_respostas.empty()) {
            Botao b = m_respostas.front();
            m_respostas.pop_front();
            return b;
        }
        const bool umBotao = pedido.botoes != 0 && (pedido.botoes & (pedido.botoes - 1)) == 0;
        if (!umBotao) ADD_FAILURE() << "pergunta inesperada: " << pedido.texto.toStdString();
        return umBotao ? static_cast<Botao>(pedido.botoes) : BotaoNenhum;
    }

    std::vector<PedidoDialogo> mostrados;

private:
    std::deque<Botao> m_respostas;
};

}  // namespace q582::teste
