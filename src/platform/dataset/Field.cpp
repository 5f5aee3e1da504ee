/*
 * Presents one column of the dataset's current record as typed values. A read asks the owner for
 * the stored value by column index and passes it, with the field's definition, to a conversion
 * function; a write converts first and then hands the result to the owner's writeField. No value
 * is kept here, so a read gives whatever the owner returns at that moment. Display text may come
 * from a handler instead, and a nested table field supplies a dataset of its own.
 */
#include "platform/dataset/Field.h"

#include "platform/FormatoBR.h"
#include "platform/FormatoNumero.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ValueConversion.h"


namespace q582 {

Field::Field(ClientDataSet &owner, int index, const FieldDef &def) : m_owner(owner), m_index(index), m_def(def) {}

// Defined here, where ClientDataSet is a complete type, as the unique_ptr to the nested dataset
// requires.
Field::~Field() = default;

// Common path of the setters. The owner is checked before the conversion runs, and a conversion
// that throws leaves the stored value alone because writeField is not reached.
template <class F> void Field::write(F &&makeValue)
{
    m_owner.checkActive();
    m_owner.writeField(m_index, makeValue(m_def));
}

bool Field::IsNull() const
{
    const detail::Value *v = m_owner.readValue(m_index);
    return !v || detail::isNull(*v);
}

// A missing value is turned into a shared NULL, so the conversions need no pointer check. Use the
// reference at once: it may point into the owner's row.
const detail::Value &Field::current() const
{
    static const detail::Value null;
    const detail::Value *v = m_owner.readValue(m_index);
    return v ? *v : null;
}

QVariant Field::Value() const { return detail::toVariant(current(), m_def); }
QString Field::AsString() const { return detail::toText(current(), m_def); }
// Narrows to 32 bits: 4,294,967,295 from toInt64 becomes -1. AsLargeInt returns it whole.
int Field::AsInteger() const { return int(detail::toInt64(current(), m_def)); }
qint64 Field::AsLargeInt() const { return detail::toInt64(current(), m_def); }
double Field::AsFloat() const { return detail::toDouble(current(), m_def); }
q582::Currency Field::AsCurrency() const { return detail::toCurrency(current(), m_def); }
QDateTime Field::AsDateTime() const { return detail::toDateTime(current(), m_def); }
bool Field::AsBoolean() const { return detail::toBool(current(), m_def); }

QByteArray Field::AsBytes() const
{
    const detail::Value *v = m_owner.readValue(m_index);
    if (!v || detail::isNull(*v)) return {};
    if (const auto *bytes = std::get_if<QByteArray>(v)) return *bytes;
    // Types not stored as bytes give their text in UTF-8, so "é" is two bytes.
    return AsString().toUtf8();
}

QString Field::Text() const
{
    if (OnGetText) return OnGetText(const_cast<Field &>(*this), false);
    return AsString();
}

QString Field::DisplayText() const
{
    // The handler comes before the NULL test, so it can supply a text for empty values too.
    if (OnGetText) return OnGetText(const_cast<Field &>(*this), true);
    if (IsNull()) return {};
    switch (m_def.type) {
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        // All exact types pass through Currency here, and without a pattern show two decimals.
        return m_displayFormat.isEmpty() ? FormataMoeda(AsCurrency(), 2) : FormataNumero(m_displayFormat, AsCurrency());
    case FieldType::Float:
        return m_displayFormat.isEmpty() ? AsString() : FormataNumero(m_displayFormat, AsFloat());
    default:
        if (TipoInteiro(m_def.type) && !m_displayFormat.isEmpty())
            return FormataNumero(m_displayFormat, Currency(std::int64_t(AsLargeInt())));
        return AsString();
    }
}

void Field::SetValue(const QVariant &value)
{
    write([&](const FieldDef &def) { return detail::fromVariant(value, def); });
}

void Field::SetAsString(const QString &value)
{
    write([&](const FieldDef &def) { return detail::fromText(value, def); });
}

void Field::SetAsLargeInt(qint64 value)
{
    write([&](const FieldDef &def) { return detail::fromInt64(value, def); });
}

void Field::SetAsFloat(double value)
{
    write([&](const FieldDef &def) { return detail::fromDouble(value, def); });
}

void Field::SetAsCurrency(q582::Currency value)
{
    write([&](const FieldDef &def) { return detail::fromCurrency(value, def); });
}

void Field::SetAsDateTime(const QDateTime &value)
{
    write([&](const FieldDef &def) { return detail::fromDateTime(value, def); });
}

void Field::SetAsBoolean(bool value)
{
    write([&](const FieldDef &def) { return detail::fromBool(value, def); });
}

void Field::SetAsBytes(const QByteArray &value)
{
    write([&](const FieldDef &def) { return detail::fromVariant(value, def); });
}

// NULL takes the same route as other values, so the owner's checks in writeField apply to it as
// well.
void Field::Clear()
{
    write([](const FieldDef &) { return detail::Value{}; });
}

ClientDataSet &Field::NestedDataSet()
{
    if (m_def.type != FieldType::DataSet)
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("O campo '%1' não é uma tabela aninhada.").arg(m_def.name));
    if (!m_nested) {
        // Made once and named after both, such as "cds.ITENS"; later calls return the same object,
        // which lives as long as this field.
        m_nested = std::make_unique<ClientDataSet>(m_owner.Name() + u'.' + m_def.name);
        m_nested->SetDataSetField(this);
    }
    return *m_nested;
}

}  // namespace q582
