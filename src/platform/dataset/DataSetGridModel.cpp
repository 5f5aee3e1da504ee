#include "platform/dataset/DataSetGridModel.h"
#include "platform/dataset/ValueConversion.h"

#include "platform/CoresLista.h"
#include "platform/FormatoBR.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>
#include <QTableView>
#include <QToolTip>

namespace q582 {

namespace {

// A money field: typed amounts go through the one reading of figures (MoedaDigitada);
// a floating field through the same reading (DecimalDigitado).
bool campoMoedaGrade(const Field &field)
{
    const FieldType t = field.DataType();
    return t == FieldType::Currency || t == FieldType::BCD || t == FieldType::FMTBcd;
}

}  // namespace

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

GridColumn &DataSetGridModel::Column(const QString &fieldName) { return m_layout[fieldName.toUpper()]; }

void DataSetGridModel::ClearColumnLayout()
{
    m_layout.clear();
    LayoutChanged();
}

void DataSetGridModel::LayoutChanged()
{
    // Fields hidden or shown at field level change the columns themselves.
    beginResetModel();
    endResetModel();
    emit columnLayoutChanged();
}

const GridColumn *DataSetGridModel::ColumnAt(int column) const
{
    const Field *field = FieldAt(column);
    if (!field) return nullptr;
    const auto it = m_layout.constFind(field->FieldName().toUpper());
    return it == m_layout.constEnd() ? nullptr : &*it;
}

bool DataSetGridModel::ColumnShown(int column) const
{
    const GridColumn *c = ColumnAt(column);
    return !c || (c->visible && c->width != 0);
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
    const GridColumn *layout = ColumnAt(index.column());
    if (role == Qt::BackgroundRole) {
        if (layout && layout->color.isValid()) return layout->color;
        return CorLinhaLista(index.row() + 1, index.row() == CurrentRow());
    }
    if (role == Qt::ForegroundRole) return layout && layout->textColor.isValid() ? QVariant(layout->textColor) : QVariant();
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
    // No size hint of our own: the header sizes a title by its text (a hint's height would
    // replace the title's, and a header whose titles all had a width set drew none).
    // ShowInView applies the layout's widths.
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < m_titles.size() && !m_titles[section].isEmpty()) return m_titles[section];
    if (const GridColumn *layout = ColumnAt(section); layout && layout->title) return *layout->title;
    const Field *field = FieldAt(section);
    return field ? field->DisplayLabel() : QVariant();
}

Qt::ItemFlags DataSetGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field *field = FieldAt(index.column());
    const GridColumn *layout = ColumnAt(index.column());
    if (field && !m_readOnly && !m_dataSet.ReadOnly() && !field->ReadOnly() && !field->Calculated() &&
        field->DataType() != FieldType::DataSet && !(layout && layout->readOnly))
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
        const QString text = value.toString();
        const bool digitado = !text.trimmed().isEmpty();
        if (digitado && campoMoedaGrade(*field)) {
            // Figures are read as they are shown ("1.234,56"), in every grid alike.
            field->SetAsCurrency(MoedaDigitada(text));
        } else if (digitado && field->DataType() == FieldType::Float) {
            field->SetAsFloat(DecimalDigitado(text));
        } else {
            // What the user typed is never cut to the field's width: too long is refused.
            field->SetAsString(detail::checkedString(text, field->Def()));
        }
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

namespace {

// Whether `field` is a text field of a fixed width.
bool campoTextoComLargura(const Field &field)
{
    const FieldType t = field.DataType();
    return field.Size() > 0 && (t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString);
}

// Typing past the field's width does nothing (the text is never cut afterwards); the
// first key refused says why, beside the editor and without taking its focus (a message
// box would end the editing), once for the editor.
class ValidadorLarguraGrade final : public QValidator {
public:
    ValidadorLarguraGrade(const FieldDef &def, DataSetGridModel *model, QLineEdit *editor)
        : QValidator(editor), m_def(def), m_model(model), m_editor(editor)
    {
    }
    State validate(QString &texto, int &) const override
    {
        try {
            detail::checkedString(texto, m_def);
            return Acceptable;
        } catch (const DataSetError &) {
            avisa();
            return Invalid;
        }
    }

private:
    void avisa() const
    {
        if (m_avisado) return;
        m_avisado = true;
        const QString aviso = MensagemLarguraDigitada(m_def);
        QToolTip::showText(m_editor->mapToGlobal(QPoint(0, m_editor->height())), aviso, m_editor);
        if (m_model) emit m_model->hintOccurred(aviso);
    }

    FieldDef m_def;
    QPointer<DataSetGridModel> m_model;
    QLineEdit *m_editor;
    mutable bool m_avisado = false;
};

}  // namespace

QString MensagemLarguraDigitada(const FieldDef &def)
{
    return QStringLiteral(u"O campo '%1' aceita no máximo %2 caracteres: o que for digitado além disso não entra.")
        .arg(def.name)
        .arg(def.size);
}

QAction *AcaoColarDoMenu(const QMenu &menu)
{
    // The line edit's menu names its paste action by its (translated) text only.
    const QString colar = QLineEdit::tr("&Paste");
    for (QAction *a : menu.actions())
        if (a->text().startsWith(colar)) return a;
    return nullptr;
}

namespace {

// A paste that would pass the width is refused with the field's message, from the
// keyboard and from the editor's context menu alike (the validator alone would drop it
// without a word).
class ColagemLarguraGrade final : public QObject {
public:
    ColagemLarguraGrade(const FieldDef &def, DataSetGridModel *model, QLineEdit *editor)
        : QObject(editor), m_def(def), m_model(model), m_editor(editor)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return !colagemCabe();
        if (event->type() == QEvent::ContextMenu) {
            // The editor's own menu, its "Paste" through the same check.
            QMenu *menu = m_editor->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            if (QAction *colar = AcaoColarDoMenu(*menu)) {
                QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
                QObject::connect(colar, &QAction::triggered, this, [this] {
                    if (colagemCabe()) m_editor->paste();
                });
            }
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    // Whether the clipboard's text, pasted where the editor stands, fits the field; if
    // not, the field's message is reported.
    bool colagemCabe() const
    {
        QString texto = m_editor->text();
        const QString colado = QApplication::clipboard()->text();
        if (m_editor->hasSelectedText())
            texto.replace(m_editor->selectionStart(), m_editor->selectedText().size(), colado);
        else
            texto.insert(m_editor->cursorPosition(), colado);
        try {
            detail::checkedString(texto, m_def);
            return true;
        } catch (const DataSetError &e) {
            if (m_model) emit m_model->errorOccurred(e.mensagem());
            return false;
        }
    }

private:
    FieldDef m_def;
    QPointer<DataSetGridModel> m_model;
    QLineEdit *m_editor;
};

}  // namespace

QWidget *DataSetGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *linha = qobject_cast<QLineEdit *>(editor);
    auto *model = const_cast<DataSetGridModel *>(qobject_cast<const DataSetGridModel *>(index.model()));
    const Field *field = model ? model->FieldAt(index.column()) : nullptr;
    if (linha && field && campoTextoComLargura(*field)) {
        linha->setValidator(new ValidadorLarguraGrade(field->Def(), model, linha));
        linha->installEventFilter(new ColagemLarguraGrade(field->Def(), model, linha));
    }
    return editor;
}

void DataSetGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *model = qobject_cast<const DataSetGridModel *>(index.model());
    if (!model || !model->SelectedCellColor().isValid()) return;
    if (option->state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
        option->backgroundBrush = model->SelectedCellColor();
        option->palette.setColor(QPalette::Text, Qt::black);
        // The style would paint its own highlight over the colour.
        option->state &= ~QStyle::State_Selected;
    }
}

namespace {

// The width a header needs to show `title` whole (its longest line), also in bold, as the
// header draws the current column's title.
int gridTitleWidth(const QTableView &view, const QString &title)
{
    const QHeaderView &header = *view.horizontalHeader();
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int widest = 0;
    for (const QString &line : title.split(u'\n')) widest = std::max(widest, boldMetrics.horizontalAdvance(line));
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) +
           header.fontMetrics().averageCharWidth();
}

}  // namespace

void ShowInView(QTableView &view, DataSetGridModel &model)
{
    view.setModel(&model);
    view.setItemDelegate(new DataSetGridDelegate(&view));
    const auto apply = [&view, &model] {
        for (int c = 0; c < model.columnCount(); ++c) {
            view.setColumnHidden(c, !model.ColumnShown(c));
            const GridColumn *layout = model.ColumnAt(c);
            // A column is never narrower than its title: a cut title names nothing.
            const int width = layout && layout->width > 0 ? layout->width : view.columnWidth(c);
            view.setColumnWidth(c, std::max(width, gridTitleWidth(view, model.headerData(c, Qt::Horizontal).toString())));
        }
    };
    apply();
    QObject::connect(&model, &DataSetGridModel::columnLayoutChanged, &view, apply);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, apply);
}

}  // namespace q582
