#pragma once
// Conversions between stored values and what the module reads and writes: QVariant, text
// (the Brazilian way: "1234,5", "31/12/2024"), numbers and dates. Internal to the layer.
//
// Text to number follows the platform under a Portuguese locale: the decimal separator
// is the comma and no thousands separator is accepted ("16,1" is a number, "16.1" and
// "1.234,5" are conversion errors). An empty text stores NULL in a non-text field.

#include "platform/Currency.h"
#include "platform/dataset/DataStore.h"

#include <QDateTime>
#include <QVariant>

namespace q582::detail {

QVariant toVariant(const Value &v, const FieldDef &def);
Value fromVariant(const QVariant &v, const FieldDef &def);

// A text as a String field keeps it: cut to the field's width (in characters) and, for
// the Windows-1252 types, with '?' for what that code page cannot write (the reader of
// data files, which reports what it loses).
QString fitString(QString s, const FieldDef &def);
// The same for a text written to a field (SetAsString, a value, a grid's typing or paste):
// one longer than a sized field is refused with a DataSetError naming the field and its
// width, never cut.
QString checkedString(QString s, const FieldDef &def);
// The first `count` characters of a text (all of it when `count` is 0).
QString cutToCharacters(QString s, int count);

// The field's text (AsString): "" for NULL.
QString toText(const Value &v, const FieldDef &def);
Value fromText(const QString &text, const FieldDef &def);

// Typed reads (AsFloat, AsCurrency, AsLargeInt, AsDateTime, AsBoolean). NULL reads as
// 0, false or an invalid date-time; text fields are converted (errors throw).
double toDouble(const Value &v, const FieldDef &def);
Currency toCurrency(const Value &v, const FieldDef &def);
std::int64_t toInt64(const Value &v, const FieldDef &def);
QDateTime toDateTime(const Value &v, const FieldDef &def);
bool toBool(const Value &v, const FieldDef &def);

Value fromDouble(double d, const FieldDef &def);
Value fromCurrency(Currency c, const FieldDef &def);
Value fromInt64(std::int64_t n, const FieldDef &def);
Value fromDateTime(const QDateTime &dt, const FieldDef &def);
Value fromBool(bool b, const FieldDef &def);

// Order of two values of one field: NULL first; texts by collation.
int compareValues(const Value &a, const Value &b, Storage storage, bool caseInsensitive);

// A floating value in general format with up to 15 significant digits and a decimal
// comma, as the platform writes a float as text: 1234,5  -0,01  0  1,5E-7.
QString generalFloatText(double d);
// An exact decimal (unscaled digits and scale) in the same general format: "1234,5".
QString exactDecimalText(std::int64_t digits, int scale, QChar separator);

// Date and time storage.
std::int64_t msOfDay(const QTime &t);
constexpr std::int64_t MsPerDay = 86400000;

// Strict readers of plain numbers: optional sign, digits, optional `separator` and
// decimals (exponent allowed for doubles). False when the text is not such a number.
bool parseDouble(QStringView text, QChar separator, double &out);
bool parseInt64(QStringView text, std::int64_t &out);
// Exact decimal with `scale` decimals, rounded half away from zero beyond it. A
// well-formed number whose digits do not fit 64 bits gives false and, when asked for,
// `outOfRange` true.
bool parseScaled(QStringView text, QChar separator, int scale, std::int64_t &out, bool *outOfRange = nullptr);
bool parseScaled(QByteArrayView text, char separator, int scale, std::int64_t &out, bool *outOfRange = nullptr);

// Money fields hold what Currency holds (-922.337.203.685.477,5808 to
// 922.337.203.685.477,5807), a BCD field's digits at its scale too; an FMTBcd field holds
// any 64-bit digits at its scale. `n` is the stored value (Currency: raw; BCD, FMTBcd:
// digits).
bool moneyInRange(std::int64_t n, const FieldDef &def);
// The lowest and highest value of a money field, as messages show them.
std::pair<QString, QString> moneyRange(const FieldDef &def);

[[noreturn]] void throwConversion(const QString &text, const FieldDef &def);

}  // namespace q582::detail
