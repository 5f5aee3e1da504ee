#pragma once
// How report values become text: display formats in the notation report designers
// use ("#,0.00;-#,0.00", "dd/mm/yyyy"), always in the Brazilian style — "." groups
// thousands, "," marks the decimals — whatever the machine's locale.

#include "platform/Currency.h"
#include "platform/FormatoNumero.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace q582::report {

// A number by a format of up to three sections "positive;negative;zero". In a
// section, "0" is a digit always shown, "#" a digit shown when significant, "." the
// decimal point, a "," anywhere in the integer part groups thousands; other text
// (or text in quotes) is printed as it stands. The negative section formats the
// absolute value (so "#,0.00;#,0.00" prints negatives without a sign); without one,
// a negative number gets a leading minus. A value that rounds to zero is never
// negative. An empty format gives "#,0.##########" for a floating number.
QString formatNumber(Currency value, const QString &format);
QString formatNumber(double value, const QString &format);

// Whether `format` is a number format: it has a digit placeholder ("0" or "#") outside
// quoted text. Date formats and the empty format are not.
bool isNumberFormat(const QString &format);

// A date or time by a format made of d, dd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn
// (minutes; "m" right after an hour also means minutes), s, ss and literal text;
// month names in Portuguese.
QString formatDateTime(const QDateTime &value, const QString &format);

// A field value as a report prints it: amounts (Currency, exact decimals) as
// "1.234,56" unless a format says otherwise, other numbers plainly with a decimal
// comma, dates "dd/mm/yyyy", null as nothing.
QString formatValue(const QVariant &value, const QString &format = {});

// A display format read once, for the many values of a report column: the same texts
// as formatValue and isNumberFormat with its text.
class DisplayFormat {
public:
    explicit DisplayFormat(const QString &format = {});
    const QString &text() const { return m_number.texto(); }
    bool isNumber() const { return m_isNumber; }
    QString format(const QVariant &value) const;

private:
    FormatoNumerico m_number;
    bool m_isNumber;
};

}  // namespace q582::report
