/*
 * Edits the cells of one grid column in a drop-down of fixed texts and leaves the other columns to
 * the base delegate. createEditor chooses by column; the two data methods choose by the type of
 * the editor they receive, so they follow what createEditor built.
 */
#include "platform/dataset/PickListDelegate.h"

#include <QComboBox>

namespace q582 {

PickListDelegate::PickListDelegate(int column, QStringList items, QObject *parent)
    : DataSetGridDelegate(parent), m_column(column), m_items(std::move(items))
{
}

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != m_column) return DataSetGridDelegate::createEditor(parent, option, index);
    auto *list = new QComboBox(parent);
    list->addItems(m_items);
    return list;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *list = qobject_cast<QComboBox *>(editor);
    if (!list) return DataSetGridDelegate::setEditorData(editor, index);
    const QString value = index.data(Qt::EditRole).toString().trimmed();
    int found = list->findText(value);
    bool numeric = false;
    const int number = value.toInt(&numeric);
    // Runs when no item has the exact text: "2" is not among "01", "02", "03", but "02" also
    // parses to 2, so index 1 is taken.
    for (int i = 0; found < 0 && numeric && i < list->count(); ++i) {
        bool itemNumeric = false;
        if (list->itemText(i).toInt(&itemNumeric) == number && itemNumeric) found = i;
    }
    // findText gives -1 when nothing matches, which becomes the first item.
    list->setCurrentIndex(std::max(0, found));
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) model->setData(index, list->currentText(), Qt::EditRole);
    else DataSetGridDelegate::setModelData(editor, model, index);
}

}  // namespace q582
