#include "platform/FormatoNumero.h"

#include "platform/FormatoBR.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace q582 {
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

}  // namespace

QString FormataNumero(const QString &format, Currency value)
{
    const Currency magnitude = value.abs();
    return formatWith(value < Currency(), format.isEmpty() ? QStringLiteral("#,0.00") : format,
                      [&](int decimals) {
                          QString t = magnitude.toString(std::min(decimals, 4));
                          if (decimals > 4) t += QString(decimals - 4, u'0');
                          return t;
                      });
}

QString FormataNumero(const QString &format, double value)
{
    if (!std::isfinite(value)) return {};
    return formatWith(value < 0, format.isEmpty() ? QStringLiteral("#,0.##########") : format,
                      [&](int decimals) { return TextoDecimal(std::fabs(value), decimals); });
}

}  // namespace q582
