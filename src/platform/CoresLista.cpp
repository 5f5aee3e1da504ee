/*
 * Picks list row colours from the record number's parity and the selection, and applies them to
 * views through a delegate.
 */
#include "platform/CoresLista.h"

namespace q582 {

QColor CorLinhaLista(int numeroRegistro, bool selecionada)
{
    if (selecionada) return QColor(247, 222, 156);
    return numeroRegistro % 2 != 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
}

QColor CorWindows(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void DelegadoCoresLista::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    // The base class must fill the option first: it loads the model's own values, which would
    // otherwise overwrite the colours set below.
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool selecionada = opcao->state & QStyle::State_Selected;
    opcao->backgroundBrush = CorLinhaLista(indice.row() + 1, selecionada);
    // The style would paint its own highlight over the selected row's colour.
    opcao->state &= ~QStyle::State_Selected;
    opcao->palette.setColor(QPalette::Text, Qt::black);
}

}  // namespace q582
