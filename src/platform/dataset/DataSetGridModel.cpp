#include "platform/dataset/DataSetGridModel.h"

#include "platform/CoresLista.h"

namespace q582 {

DataSetGridModel::DataSetGridModel(ClientDataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    m_dataSet.AddDataLink(this);
}

DataSetGridModel::~DataSetGridModel() { m_dataSet.RemoveDataLink(this); }

void DataSetGridModel::SetColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_columns = fieldNames;
    endResetModel();
}

void DataSetGridModel::SetTitles(const QStringList &titles)
{
    m_titles = titles;
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QStringList DataSetGridModel::columnNames() const
{
    if (!m_columns.isEmpty()) return m_columns;
    QStringList names;
    for (int i = 0; i < m_dataSet.FieldCount(); ++i)
        if (m_dataSet.Fields(i).Visible()) names << m_dataSet.Fields(i).FieldName();
    return names;
}

Field *DataSetGridModel::FieldAt(int column) const
{
    const QStringList names = columnNames();
    return column >= 0 && column < names.size() ? m_dataSet.FindField(names[column]) : nullptr;
}

int DataSetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet.Active() ? 0 : m_dataSet.RecordCount();
}

int DataSetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnNames().size());
}

int DataSetGridModel::CurrentRow() const { return m_dataSet.Active() ? m_dataSet.RecNo() - 1 : -1; }

void DataSetGridModel::SetCurrentRow(int row)
{
    try {
        if (row != CurrentRow()) m_dataSet.SetRecNo(row + 1);
    } catch (const std::exception &e) {
        emit errorOccurred(QString::fromStdString(e.what()));
    }
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet.Active()) return {};
    if (role == Qt::BackgroundRole) {
        return CorLinhaLista(index.row() + 1, index.row() == CurrentRow());
    }
    Field *field = FieldAt(index.column());
    if (!field) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (TipoNumerico(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    QVariant out;
    try {
        m_dataSet.WithRow(index.row(), [&] { out = role == Qt::DisplayRole ? field->DisplayText() : field->Text(); });
    } catch (const DataSetError &) {
        return {};
    }
    return out;
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < m_titles.size() && !m_titles[section].isEmpty()) return m_titles[section];
    const Field *field = FieldAt(section);
    return field ? field->DisplayLabel() : QVariant();
}

Qt::ItemFlags DataSetGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field *field = FieldAt(index.column());
    if (field && !m_readOnly && !m_dataSet.ReadOnly() && !field->ReadOnly() && !field->Calculated() &&
        field->DataType() != FieldType::DataSet)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Field *field = FieldAt(index.column());
    try {
        if (index.row() != CurrentRow()) m_dataSet.SetRecNo(index.row() + 1);
        m_dataSet.Edit();
        field->SetAsString(value.toString());
        m_dataSet.Post();
        return true;
    } catch (const std::exception &e) {
        // The typed text never reached the record: drop the edit; a refused Post keeps it
        // open for the user to correct, as the platform's grids do.
        if (!m_dataSet.Modified()) m_dataSet.Cancel();
        const auto *app = dynamic_cast<const ErroAplicacao *>(&e);
        emit errorOccurred(app ? app->mensagem() : QString::fromStdString(e.what()));
        return false;
    }
}

void DataSetGridModel::repaintRow(int row)
{
    const int columns = columnCount();
    if (row < 0 || row >= rowCount() || columns == 0) return;
    emit dataChanged(index(row, 0), index(row, columns - 1));
}

void DataSetGridModel::DataSetEvent(ClientDataSet &, Event event, int row)
{
    switch (event) {
    case Event::Layout:
        beginResetModel();
        endResetModel();
        break;
    case Event::RecordChanged: repaintRow(row); break;
    case Event::Scrolled:
        repaintRow(row);
        repaintRow(CurrentRow());
        emit currentRowChanged(CurrentRow());
        break;
    case Event::StateChanged: repaintRow(CurrentRow()); break;
    }
}

}  // namespace q582
