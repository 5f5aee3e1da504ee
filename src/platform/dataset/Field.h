#pragma once
// One column of a client dataset, bound to the dataset's current record:
//   cds.FieldByName("SEQ").AsInteger()
//   cds.FieldByName("NOCAT").SetAsString("RECEITAS CORRENTES");
//
// Reads of a NULL value give 0, "", false or an invalid date-time; IsNull() tells NULL
// apart from 0 and "". Writes need the dataset in Edit or Insert (or, for calculated
// fields, inside OnCalcFields). A text longer than a String field's width (in characters)
// is refused naming field and width, never cut. Text conversions: "1234,56" and dd/mm/yyyy
// (decimal comma, no thousands separator).

#include "platform/Currency.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataStore.h"

#include <QDateTime>
#include <QVariant>

#include <functional>
#include <memory>

namespace q582 {

class ClientDataSet;

class Field {
public:
    Field(ClientDataSet &owner, int index, const FieldDef &def);
    ~Field();
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    ClientDataSet &DataSet() const { return m_owner; }
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_def.name; }
    FieldType DataType() const { return m_def.type; }
    int Size() const { return m_def.size; }
    int Precision() const { return m_def.precision; }
    FieldKind Kind() const { return m_def.kind; }
    bool Calculated() const { return m_def.kind != FieldKind::Data; }
    const FieldDef &Def() const { return m_def; }

    // Presentation, kept while the dataset is reopened with the same field.
    bool Required() const { return m_def.required; }
    void SetRequired(bool on) { m_def.required = on; }
    bool ReadOnly() const { return m_def.readOnly || m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : (m_def.size > 0 ? m_def.size : 10); }
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    // Number pattern for DisplayText: "#,0.00" (groups with ".", decimals after ","),
    // "0.00", "0"; empty: general format (amounts of Currency fields show "1.234,56").
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format) { m_displayFormat = format; }

    // Text handler: called for DisplayText (displayText true) and Text (false).
    std::function<QString(Field &, bool displayText)> OnGetText;
    // Called after a value has been written.
    std::function<void(Field &)> OnChange;

    bool IsNull() const;
    QVariant Value() const;  // invalid QVariant for NULL; see ClientDataSet.h for the types
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    q582::Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    // Text for showing: OnGetText, else DisplayFormat, else the Brazilian forms.
    QString DisplayText() const;
    // Text for editing: OnGetText(false), else AsString.
    QString Text() const;

    void SetValue(const QVariant &value);
    void SetAsString(const QString &value);
    void SetAsInteger(int value) { SetAsLargeInt(value); }
    void SetAsLargeInt(qint64 value);
    void SetAsFloat(double value);
    void SetAsCurrency(q582::Currency value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsDate(const QDate &value) { SetAsDateTime(QDateTime(value, QTime(0, 0))); }
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray &value);
    void SetText(const QString &value) { SetAsString(value); }
    void Clear();

    // For a nested (DataSet) field: a dataset that always shows the nested table of the
    // current record of this field's dataset. Created on first use, owned by the field.
    ClientDataSet &NestedDataSet();

private:
    friend class ClientDataSet;
    template <class F> void write(F &&makeValue);
    const detail::Value &current() const;

    ClientDataSet &m_owner;
    int m_index;
    FieldDef m_def;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_displayFormat;
    std::unique_ptr<ClientDataSet> m_nested;
};

}  // namespace q582
