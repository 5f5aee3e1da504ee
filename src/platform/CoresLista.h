#pragma once
// The colours of the module's lists: rows alternate by record number (counted from 1)
// between RGB(239,239,230) for an odd number and RGB(247,247,239) for an even one; the
// selected row is RGB(247,222,156). Item models return CorLinhaLista from their
// background role; plain list and table widgets get the same look from
// DelegadoCoresLista.

#include <QColor>
#include <QStyledItemDelegate>

namespace q582 {

QColor CorLinhaLista(int numeroRegistro, bool selecionada);

// A colour given as the window system's integer, blue-green-red from the high byte down
// (12615680 is RGB(0,128,192)).
QColor CorWindows(int bgr);

// Paints each row of a view in the list colours (row r is record number r + 1), with
// black text so that the selected row stays readable on its light colour.
class DelegadoCoresLista : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;
};

}  // namespace q582
