#pragma once
// A pick list on one column of a dataset grid: the cell is edited in a drop-down of fixed
// items (the platform grids' PickList). Every other cell is edited and painted as
// DataSetGridDelegate does.
//
//   view.setItemDelegate(new PickListDelegate(1, {"01", "02", "03"}, &view));

#include "platform/dataset/DataSetGridModel.h"

#include <QStringList>

namespace q582 {

class PickListDelegate : public DataSetGridDelegate {
public:
    PickListDelegate(int column, QStringList items, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The item showing the cell's value: the same text, or the same number ("2" is "02");
    // the first item when none is.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_column;
    QStringList m_items;
};

}  // namespace q582
