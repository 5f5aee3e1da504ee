/*
 * Writes money and floating values through a display format. parseFormat cuts the format into
 * sections and reads each into a Secao; formatWith chooses the section from the sign and the
 * rounded digits, and applySection builds the text. The two number types differ in their source of
 * digits, CurrencyDigits or TextoDecimal, and both hand over the magnitude without a sign.
 * FormatoNumerico keeps the parsed sections for reuse, while FormataNumero parses them on each
 * call.
 */
#include "platform/FormatoNumero.h"

#include "platform/FormatoBR.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace q582 {
namespace {

using NumberSection = FormatoNumerico::Secao;

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// A ";" inside quotes does not split. The quotes stay in the text because parseSection still needs
// them to tell literals from placeholders. There is always at least one section, even for an empty
// format, and formatWith relies on that.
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
        // Only the text before the first placeholder becomes the prefix; what follows the last one
        // is still pending when the loop ends.
        if (!seenPlaceholder) s.prefixo = pendingLiteral;
        pendingLiteral.clear();   // literals between placeholders are dropped
        seenPlaceholder = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint) s.agrupa = true;
        } else if (afterPoint) {
            ++s.maxDecimais;
            // A "0" also fixes the "#"s before it: "0.0#" gives 1 to 2 decimals, "0.#0" exactly 2.
            if (c == u'0') s.minDecimais = s.maxDecimais;
        } else if (c == u'0') {
            // A "#" before the point adds nothing to the count, so "#,##0.00" and "#,0.00" parse
            // alike.
            ++s.digitosInteiros;
        }
    }
    if (seenPlaceholder) s.sufixo = pendingLiteral;
    else s.prefixo = pendingLiteral;
    // Judged on the raw text, so a section holding only a pair of quotes counts as written and can
    // show zero as nothing.
    s.escrita = !text.isEmpty();
    return s;
}

// `digits` is the absolute value rounded to s.maxDecimais: "1234.50"; `minus` puts a
// "-" before it all. Written in place: a report formats every amount it prints.
QString applySection(const NumberSection &s, QStringView digits, bool minus = false)
{
    const qsizetype point = digits.indexOf(u'.');
    QStringView whole = point < 0 ? digits : digits.left(point);
    QStringView decimals = point < 0 ? QStringView() : digits.mid(point + 1);
    while (whole.size() > 1 && whole.front() == u'0') whole = whole.mid(1);
    // Without a "0" before the point a zero whole part disappears: "#.00" writes 0.5 as ",50", and
    // a zero section of "-" writes just the dash.
    if (whole == u"0" && s.digitosInteiros == 0) whole = {};
    while (decimals.size() > s.minDecimais && decimals.back() == u'0') decimals.chop(1);
    const qsizetype zeros = std::max<qsizetype>(0, s.digitosInteiros - whole.size());
    const qsizetype size = zeros + whole.size();
    // An upper bound: sign, prefix, digits, one point per three digits, comma, decimals and
    // suffix. The writes below are unchecked, so anything more they emit must be counted here; the
    // final truncate cuts the unused tail.
    QString r(1 + s.prefixo.size() + size + size / 3 + 1 + decimals.size() + s.sufixo.size(), Qt::Uninitialized);
    QChar *const begin = r.data();
    QChar *out = begin;
    if (minus) *out++ = u'-';
    out = std::copy(s.prefixo.cbegin(), s.prefixo.cend(), out);
    for (qsizetype i = 0; i < size; ++i) {
        // Counts from the right, padding zeros included: for 1234567 points fall before indexes 1
        // and 4, and 5 in "0,000" gives "0.005".
        if (s.agrupa && i > 0 && (size - i) % 3 == 0) *out++ = u'.';
        *out++ = i < zeros ? QChar(u'0') : whole[i - zeros];
    }
    if (!decimals.isEmpty()) {
        *out++ = u',';
        out = std::copy(decimals.begin(), decimals.end(), out);
    }
    out = std::copy(s.sufixo.cbegin(), s.sufixo.cend(), out);
    r.truncate(out - begin);
    return r;
}

bool allZero(QStringView digits)
{
    for (QChar c : digits)
        if (c != u'0' && c != u'.') return false;
    return true;
}

std::vector<NumberSection> parseFormat(const QString &format)
{
    std::vector<NumberSection> sections;
    for (const QString &text : splitSections(format)) sections.push_back(parseSection(text));
    return sections;
}

// Shared by both number types: `rounded(decimals)` gives the absolute value as digits.
template <typename RoundFn>
QString formatWith(bool negative, const std::vector<NumberSection> &sections, RoundFn rounded)
{
    // An empty second section, as in "0.00;", does not count: negatives then use the first section
    // with a minus in front.
    const bool ownNegative = negative && sections.size() > 1 && sections[1].escrita;
    const NumberSection *s = &sections[ownNegative ? 1 : 0];
    auto digits = rounded(s->maxDecimais);
    if (allZero(digits)) {
        if (sections.size() > 2 && sections[2].escrita) {
            s = &sections[2];
            // Sections may differ in decimals, so the digits are made again for the one now
            // chosen.
            digits = rounded(s->maxDecimais);
        } else if (ownNegative) {
            // A negative that rounds away leaves its own section: -0.001 in "0.00;(0.00)" gives
            // "0,00", not "(0,00)".
            s = &sections[0];
            digits = rounded(s->maxDecimais);
        }
        return applySection(*s, digits);
    }
    return applySection(*s, digits, negative && !ownNegative);
}

// The magnitude of `value` rounded half away from zero to `decimals` places, as
// "1234.50" (Currency::toString of the absolute value, zeros after the fourth decimal),
// written straight from the stored integer, the whole range included.
class CurrencyDigits {
public:
    // For 1234.5 the stored integer is 12345000; with two decimals the unit is 100, giving 123450,
    // split into 1234 and 50.
    CurrencyDigits(Currency value, int decimals)
    {
        constexpr std::uint64_t Powers[] = {1, 10, 100, 1000, 10000};
        const int kept = std::min(decimals, 4);
        // Negated as unsigned, because the most negative stored value has no positive signed
        // counterpart.
        const std::uint64_t magnitude = value.raw() < 0 ? 0 - std::uint64_t(value.raw()) : std::uint64_t(value.raw());
        const std::uint64_t unit = Powers[4 - kept];
        std::uint64_t rounded = magnitude / unit;
        // Twice the remainder against the unit finds the half exactly: 0.125 leaves 50 of 100, so
        // 12 becomes 13.
        if (2 * (magnitude % unit) >= unit) ++rounded;
        std::uint64_t whole = rounded / Powers[kept];
        const std::uint64_t fraction = rounded % Powers[kept];
        char16_t reversed[20];
        int n = 0;
        do {
            reversed[n++] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        while (n > 0) m_text.append(reversed[--n]);
        if (decimals == 0) return;
        m_text.append(u'.');
        // Digit by digit, to keep leading zeros: a fraction of 5 with two decimals is written
        // "05".
        for (int i = kept - 1; i >= 0; --i) m_text.append(char16_t(u'0' + fraction / Powers[i] % 10));
        for (int i = kept; i < decimals; ++i) m_text.append(u'0');
    }
    // The view points into this object, so it must not outlive it; formatWith holds the digits in
    // a local while applySection reads them.
    operator QStringView() const { return QStringView(m_text.constData(), m_text.size()); }

private:
    QVarLengthArray<char16_t, 40> m_text;
};

QString formatCurrency(const std::vector<NumberSection> &sections, Currency value)
{
    return formatWith(value.raw() < 0, sections, [&](int decimals) { return CurrencyDigits(value, decimals); });
}

QString formatDouble(const std::vector<NumberSection> &sections, double value)
{
    // Needed before formatWith: TextoDecimal gives an empty text for these values, and allZero
    // would take that for a zero.
    if (!std::isfinite(value)) return {};
    return formatWith(value < 0, sections, [&](int decimals) { return TextoDecimal(std::fabs(value), decimals); });
}

const QString CurrencyDefault = QStringLiteral("#,0.00");
const QString DoubleDefault = QStringLiteral("#,0.##########");

}  // namespace

// m_real may copy m_moeda, so m_moeda must stay declared before it in the class.
FormatoNumerico::FormatoNumerico(const QString &formato)
    : m_texto(formato),
      m_moeda(parseFormat(formato.isEmpty() ? CurrencyDefault : formato)),
      m_real(formato.isEmpty() ? parseFormat(DoubleDefault) : m_moeda)
{
}

QString FormatoNumerico::formata(Currency valor) const { return formatCurrency(m_moeda, valor); }

QString FormatoNumerico::formata(double valor) const { return formatDouble(m_real, valor); }

QString FormataNumero(const QString &format, Currency value)
{
    return formatCurrency(parseFormat(format.isEmpty() ? CurrencyDefault : format), value);
}

QString FormataNumero(const QString &format, double value)
{
    if (!std::isfinite(value)) return {};
    return formatDouble(parseFormat(format.isEmpty() ? DoubleDefault : format), value);
}

}  // namespace q582
