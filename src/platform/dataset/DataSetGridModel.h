#pragma once
// A Qt item model over a client dataset, so that a data-entry window is a QTableView
// and a few lines: one row per visible record in the current order, one column per
// field (every visible field, or the ones named), editable where the field allows.
//
// Rows are drawn in the list colours of the suite: RGB(239,239,230) for an odd record
// number, RGB(247,247,239) for an even one, and the current record in RGB(247,222,156).
// An edited cell is written with Field::SetAsString and posted at once; a value the
// field refuses (or a BeforePost that refuses the record) comes back through
// errorOccurred with its Portuguese message, for the window to show.

#include "platform/dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

namespace q582 {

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
    void currentRowChanged(int row);

private:
    void DataSetEvent(ClientDataSet &dataSet, Event event, int row) override;
    QStringList columnNames() const;
    void repaintRow(int row);

    ClientDataSet &m_dataSet;
    QStringList m_columns;
    QStringList m_titles;
    bool m_readOnly = false;
};

}  // namespace q582
