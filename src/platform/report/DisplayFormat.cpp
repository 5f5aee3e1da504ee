/*
 * Turns variants into report text. formatBy picks a path by the variant's type: amounts and
 * numbers go to a number writer supplied by the caller, dates and times to formatDateTime, and the
 * rest to the variant's own text. formatValue and DisplayFormat share that routine and differ in
 * the writer they pass, one taking the format text on each call and the other a format read
 * beforehand.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/FormatoBR.h"
#include "platform/FormatoNumero.h"

#include <QStringList>

#include <cmath>

namespace q582::report {
namespace {

// Decoded as UTF-8 because of the "ç"; the short names are plain ASCII.
const char *const LongMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                  "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const ShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};

}  // namespace

QString formatNumber(Currency value, const QString &format) { return FormataNumero(format, value); }

QString formatNumber(double value, const QString &format) { return FormataNumero(format, value); }

bool isNumberFormat(const QString &format)
{
    // The quote character now open, null when outside quotes. Only the same character closes it,
    // so an apostrophe inside double quotes is plain text.
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            return true;
        }
    }
    return false;
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    if (!value.isValid()) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    bool afterHour = false;   // "mm" right after an hour means minutes
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            // Without a closing quote, the rest of the format is literal. Quoted text leaves
            // afterHour alone, so in hh"h"mm the "mm" still means minutes.
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        // A run is the same letter repeated in either case, so "DD/MM/YYYY" works like
        // "dd/mm/yyyy".
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lc) ++run;
        if (lc == u'y') {
            // Fewer than four letters give two digits: 2005 becomes "05".
            out += run >= 4 ? QString::number(d.year()) : two(d.year() % 100);
        } else if (lc == u'm' && (afterHour && run <= 2)) {
            // Three or more letters stay a month name even after an hour. At 14:05, "h:m" gives
            // "14:5".
            out += run == 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (lc == u'm') {
            out += run >= 4   ? QString::fromUtf8(LongMonths[d.month() - 1])
                   : run == 3 ? QString::fromLatin1(ShortMonths[d.month() - 1])
                   : run == 2 ? two(d.month())
                              : QString::number(d.month());
        } else if (lc == u'd') {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (lc == u'h') {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
        } else if (lc == u'n') {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (lc == u's') {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (lc == u'z') {
            // Milliseconds take three digits whatever the length of the run: 7 gives "007".
            out += QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        } else {
            out += format.mid(i, run);
        }
        // Separators keep the flag, which is how it survives the ":" of "hh:mm". Any other letter
        // clears it, so in "hh:mm mm" the second "mm" is the month.
        if (lc == u'h') afterHour = true;
        else if (lc.isLetter()) afterHour = false;
        i += run;
    }
    return out;
}

namespace {

// formatValue by `format`, its numbers written by `number` (a Currency or a double).
template <class NumberFn>
QString formatBy(const QVariant &value, const QString &format, const NumberFn &number)
{
    if (!value.isValid() || value.isNull()) return {};
    // The ids of Currency and Decimal are not built-in constants, so they are compared here ahead
    // of the switch.
    const int type = value.userType();
    if (type == qMetaTypeId<Currency>()) return number(value.value<Currency>());
    if (type == qMetaTypeId<Decimal>()) {
        const Decimal dec = value.value<Decimal>();
        if (dec.scale <= 4) return number(dec.toCurrency());
        // More than four decimals go through a double. With no format, the value's own scale sets
        // the decimals: scale 6 gives "#,0.000000", so 1.5 prints as "1,500000".
        if (format.isEmpty()) return formatNumber(dec.toString().toDouble(), QStringLiteral("#,0.") + QString(dec.scale, u'0'));
        return number(dec.toString().toDouble());
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Without a format an integer is not grouped, so a year prints as "2024" and not "2.024".
        return format.isEmpty() ? value.toString() : number(Currency(std::int64_t(value.toLongLong())));
    case QMetaType::QDate:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
    case QMetaType::QTime:
        // formatDateTime prints nothing for an invalid date, so a time is given an arbitrary valid
        // one; it would show only if the format had date letters.
        return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                              format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

}  // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    // The generic lambda keeps the argument's type, so a Currency reaches the Currency overload
    // without passing through a double.
    return formatBy(value, format, [&format](auto number) { return formatNumber(number, format); });
}

DisplayFormat::DisplayFormat(const QString &format) : m_number(format), m_isNumber(isNumberFormat(format)) {}

QString DisplayFormat::format(const QVariant &value) const
{
    return formatBy(value, text(), [this](auto number) { return m_number.formata(number); });
}

}  // namespace q582::report
