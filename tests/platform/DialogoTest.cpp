#include "platform/Dialogo.h"

#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

TEST(Dialogo, MensagemDlgResolvesCaptionAndForwardsTheRequest)
{
    teste::DialogoRoteiro roteiro;
    roteiro.responde(BotaoNao);
    const Botao r = MensagemDlg("Deseja continuar?", TipoDialogo::Confirmacao, BotaoSim | BotaoNao,
                                {}, {"Continuar", "Parar"}, BotaoNao);
    EXPECT_EQ(r, BotaoNao);
    // This must be an ASSERT: the next line takes element 0, which does not exist if nothing was
    // recorded.
    ASSERT_EQ(roteiro.mostrados.size(), 1u);
    const PedidoDialogo &p = roteiro.mostrados[0];
    EXPECT_EQ(p.titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(p.padrao, BotaoNao);
    EXPECT_EQ(p.legendas, QStringList({"Continuar", "Parar"}));

    // A plain message needs no scripted answer; the given caption wins over the type's.
    EXPECT_EQ(MensagemDlg("Pronto", TipoDialogo::Erro, BotaoOk, "Erro na Base de Dados"), BotaoOk);
    // back() is the second request, since the first is still in the list.
    EXPECT_EQ(roteiro.mostrados.back().titulo, QStringLiteral("Erro na Base de Dados"));
}

TEST(Dialogo, DefaultCaptionsByType)
{
    EXPECT_EQ(TituloPadrao(TipoDialogo::Aviso), QStringLiteral("Atenção"));
    EXPECT_EQ(TituloPadrao(TipoDialogo::Erro), QStringLiteral("Erro"));
    EXPECT_EQ(TituloPadrao(TipoDialogo::Informacao), QStringLiteral("Informação"));
    EXPECT_EQ(TituloPadrao(TipoDialogo::Confirmacao), QStringLiteral("Confirmação"));
}
