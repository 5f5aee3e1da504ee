/*
 * Checks that a progress gauge clamps its position to its range and drives a progress bar without
 * depending on the bar's lifetime, and that list rows take their background from the record number
 * unless selected.
 */
#include "platform/CoresLista.h"
#include "platform/Progresso.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace q582;

TEST(Progresso, PositionStaysWithinTheGauge)
{
    ProgressoNulo p(20);
    p.avanca(19);
    p.avanca();
    p.avanca();  // the steps exceed the maximum: the gauge stays full
    EXPECT_EQ(p.posicao(), 20);
    // Lowering the maximum pulls the position down with it, from 20 to 12.
    p.setMaximo(12);
    EXPECT_EQ(p.posicao(), 12);
    p.setPosicao(-3);
    EXPECT_EQ(p.posicao(), 0);
    p.setMaximo(-1);
    EXPECT_EQ(p.maximo(), 0);
    p.avanca();
    EXPECT_EQ(p.posicao(), 0);
}

TEST(Progresso, BarFollowsTheGaugeAndOutlivesIt)
{
    auto *barra = new QProgressBar;
    ProgressoBarra p(barra, nullptr, 0);
    EXPECT_EQ(barra->maximum(), 1);  // never the "busy" bar of a 0..0 range
    p.setMaximo(72);
    p.avanca(3);
    EXPECT_EQ(barra->maximum(), 72);
    EXPECT_EQ(barra->value(), 3);
    // The gauge keeps its own count, so the step after this still goes from 3 to 4.
    delete barra;
    p.avanca();  // a window closed before the builder ended
    EXPECT_EQ(p.posicao(), 4);
}

namespace {
// Makes initStyleOption callable from the test, without painting a view.
class Delegado : public DelegadoCoresLista {
public:
    using DelegadoCoresLista::initStyleOption;
};
}  // namespace

TEST(CoresLista, RowsAlternateByRecordNumberAndTheSelectedOneStandsOut)
{
    // A view's row r shows record r + 1.
    QStandardItemModel modelo(3, 1);
    Delegado delegado;
    struct Caso {
        int linha;
        bool selecionada;
        QColor cor;
    };
    // Row 2 is record 3, odd like row 0, yet the selection colour wins.
    for (const Caso &c : {Caso{0, false, QColor(239, 239, 230)}, Caso{1, false, QColor(247, 247, 239)},
                          Caso{2, true, QColor(247, 222, 156)}}) {
        QStyleOptionViewItem opcao;
        if (c.selecionada) opcao.state |= QStyle::State_Selected;
        delegado.initStyleOption(&opcao, modelo.index(c.linha, 0));
        EXPECT_EQ(opcao.backgroundBrush.color(), c.cor) << c.linha;
    }
}
