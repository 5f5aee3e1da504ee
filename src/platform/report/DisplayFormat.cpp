#include "platform/report/DisplayFormat.h"

#include "platform/FormatoBR.h"

#include <QStringList>

#include <cmath>

namespace q582::report {
namespace {

// One section of a number format, taken apart.
struct NumberSection {
    QString prefix, suffix;
    int intDigits = 0;     // "0"s before the point: digits always shown
    bool grouping = false;
    int minDecimals = 0;   // "0"s after the point
    int maxDecimals = 0;   // "0"s and "#"s after the point
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

QStringList splitSections(const QString &format)
{
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

NumberSection parseSection(const QString &text)
{
    NumberSection s;
    bool seenPlaceholder = false, afterPoint = false;
    QString pendingLiteral;   // literal text since the last placeholder
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else pendingLiteral += c;
            continue;
        }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (!isPlaceholder(c)) { pendingLiteral += c; continue; }
        if (!seenPlaceholder) s.prefix = pendingLiteral;
        pendingLiteral.clear();   // literals between placeholders are dropped
        seenPlaceholder = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint) s.grouping = true;
        } else if (afterPoint) {
            ++s.maxDecimals;
            if (c == u'0') s.minDecimals = s.maxDecimals;
        } else if (c == u'0') {
            ++s.intDigits;
        }
    }
    if (seenPlaceholder) s.suffix = pendingLiteral;
    else s.prefix = pendingLiteral;
    return s;
}

// `digits` is the absolute value rounded to s.maxDecimals: "1234.50".
QString applySection(const NumberSection &s, const QString &digits)
{
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString decimals = point < 0 ? QString() : digits.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    if (whole == u"0" && s.intDigits == 0) whole.clear();
    while (whole.size() < s.intDigits) whole.prepend(u'0');
    if (s.grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u'.');
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0')) decimals.chop(1);
    QString r = s.prefix + whole;
    if (!decimals.isEmpty()) r += u',' + decimals;
    return r + s.suffix;
}

bool allZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != u'0' && c != u'.') return false;
    return true;
}

// Shared by both number types: `rounded(decimals)` gives the absolute value as digits.
template <typename RoundFn>
QString formatWith(bool negative, const QString &format, RoundFn rounded)
{
    const QStringList sections = splitSections(format);
    const bool ownNegative = negative && sections.size() > 1 && !sections[1].isEmpty();
    NumberSection s = parseSection(sections[ownNegative ? 1 : 0]);
    QString digits = rounded(s.maxDecimals);
    if (allZero(digits)) {
        if (sections.size() > 2 && !sections[2].isEmpty()) {
            s = parseSection(sections[2]);
            digits = rounded(s.maxDecimals);
        } else if (ownNegative) {
            s = parseSection(sections[0]);
            digits = rounded(s.maxDecimals);
        }
        return applySection(s, digits);
    }
    const QString text = applySection(s, digits);
    return negative && !ownNegative ? u'-' + text : text;
}

const char *const LongMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                  "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const ShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};

}  // namespace

QString formatNumber(Currency value, const QString &format)
{
    const Currency magnitude = value.abs();
    return formatWith(value < Currency(), format.isEmpty() ? QStringLiteral("#,0.00") : format,
                      [&](int decimals) {
                          QString t = magnitude.toString(std::min(decimals, 4));
                          if (decimals > 4) t += QString(decimals - 4, u'0');
                          return t;
                      });
}

QString formatNumber(double value, const QString &format)
{
    if (!std::isfinite(value)) return {};
    return formatWith(value < 0, format.isEmpty() ? QStringLiteral("#,0.##########") : format,
                      [&](int decimals) { return TextoDecimal(std::fabs(value), decimals); });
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
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lc) ++run;
        if (lc == u'y') {
            out += run >= 4 ? QString::number(d.year()) : two(d.year() % 100);
        } else if (lc == u'm' && (afterHour && run <= 2)) {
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
            out += QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
        } else {
            out += format.mid(i, run);
        }
        if (lc == u'h') afterHour = true;
        else if (lc.isLetter()) afterHour = false;
        i += run;
    }
    return out;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull()) return {};
    const int type = value.userType();
    if (type == qMetaTypeId<Currency>()) return formatNumber(value.value<Currency>(), format);
    if (type == qMetaTypeId<Decimal>()) {
        const Decimal dec = value.value<Decimal>();
        if (dec.scale <= 4) return formatNumber(dec.toCurrency(), format);
        const QString f = format.isEmpty() ? QStringLiteral("#,0.") + QString(dec.scale, u'0') : format;
        return formatNumber(dec.toString().toDouble(), f);
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return format.isEmpty() ? value.toString() : formatNumber(Currency(std::int64_t(value.toLongLong())), format);
    case QMetaType::QDate:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
    case QMetaType::QTime:
        return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                              format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

}  // namespace q582::report
