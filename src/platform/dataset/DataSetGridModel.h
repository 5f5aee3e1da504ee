#pragma once
// A Qt item model over a client dataset, so that a data-entry window is a QTableView
// and a few lines: one row per visible record in the current order, one column per
// field (every visible field, or the ones named), editable where the field allows.
//
// Rows are drawn in the list colours of the suite: RGB(239,239,230) for an odd record
// number, RGB(247,247,239) for an even one, and the current record in RGB(247,222,156).
// An edited cell is written with Field::SetAsString (a money or floating field's figure read
// by the one reading of typed figures, "1.234,56" as shown or "1234.5" from the keypad, the
// same in every grid) and posted at once; a value the
// field refuses (or a BeforePost that refuses the record) comes back through
// errorOccurred with its Portuguese message, for the window to show.
//
// A window lays its columns out by field name (GridColumn): title, width, colours,
// read-only and visibility. A column hidden that way keeps its place; a field hidden
// at field level (Field::SetVisible) has no column at all. ShowInView puts the model in
// a table view and keeps the view's widths and hidden columns in step with it.

#include "platform/dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <optional>

class QAction;
class QMenu;
class QTableView;

namespace q582 {

// How the column of one field is shown; unset colours and a width of -1 keep the
// grid's own. A width of 0 hides the column like `visible` false.
struct GridColumn {
    std::optional<QString> title;  // none: the field's DisplayLabel
    int width = -1;  // pixels
    QColor color;
    QColor textColor;
    bool readOnly = false;
    bool visible = true;
};

class DataSetGridModel : public QAbstractTableModel, private DataLink {
    Q_OBJECT
public:
    // The model must not outlive the dataset.
    explicit DataSetGridModel(ClientDataSet &dataSet, QObject *parent = nullptr);
    ~DataSetGridModel() override;

    ClientDataSet &DataSet() const { return m_dataSet; }
    // Columns by field name; empty: every visible field in field order.
    void SetColumns(const QStringList &fieldNames);
    // Titles by column (empty: the field's DisplayLabel).
    void SetTitles(const QStringList &titles);
    void SetReadOnly(bool on) { m_readOnly = on; }
    Field *FieldAt(int column) const;

    // The layout of a field's column, by field name (any case); kept while the dataset
    // is closed and opened again. Change it through the reference, then LayoutChanged.
    GridColumn &Column(const QString &fieldName);
    void ClearColumnLayout();
    // Tells the views that titles, colours, widths or visibility changed (also a
    // field's own visibility).
    void LayoutChanged();
    const GridColumn *ColumnAt(int column) const;
    // False for a column hidden by its layout (visible false or width 0).
    bool ColumnShown(int column) const;

    // Background of the cell a view draws as selected or focused; invalid: the current
    // record's row colour.
    void SetSelectedCellColor(const QColor &color) { m_selectedCellColor = color; }
    const QColor &SelectedCellColor() const { return m_selectedCellColor; }

    // Makes a row the dataset's current record.
    void SetCurrentRow(int row);
    int CurrentRow() const;


    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void errorOccurred(const QString &message);
    // A notice that needs no answer, shown beside the cell being typed in (typing that
    // reached a text field's width); windows may also show it in their own status text.
    void hintOccurred(const QString &message);
    void currentRowChanged(int row);
    void columnLayoutChanged();

private:
    void DataSetEvent(ClientDataSet &dataSet, Event event, int row) override;
    QStringList columnNames() const;
    void repaintRow(int row);

    ClientDataSet &m_dataSet;
    QStringList m_columns;
    QStringList m_titles;
    bool m_readOnly = false;
    QHash<QString, GridColumn> m_layout;  // by upper-case field name
    QColor m_selectedCellColor;
};

// Paints the cell a view draws as selected or focused in the model's SelectedCellColor
// with black text; every other cell as the model says.
// The grid's cells: the selected cell's colour, and an editor that takes no more
// characters than a text field holds (typing stops at the width, and the first key refused
// in an editor says why beside it, without taking the focus, and through the model's
// hintOccurred; a paste, from the keys or the editor's menu, that would pass it is refused
// with the field's message, through the model's errorOccurred).
class DataSetGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The notice of typing that reached the width of text field `def`.
QString MensagemLarguraDigitada(const FieldDef &def);

// The paste action of a line edit's standard context menu, or nullptr: the cell editor's
// menu sends it through the width check.
QAction *AcaoColarDoMenu(const QMenu &menu);

// Shows `model` in `view` with DataSetGridDelegate, applying the column layout now and
// whenever it or the columns change.
void ShowInView(QTableView &view, DataSetGridModel &model);

}  // namespace q582
