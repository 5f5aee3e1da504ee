#include "platform/Currency.h"

#include <cmath>
#include <limits>

namespace q582 {
namespace {

// 128-bit intermediates keep products of two 4-decimal values exact.
__extension__ typedef __int128 Int128;

constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// a / b rounded half away from zero (b > 0).
std::int64_t divRoundHalfAway(Int128 a, Int128 b)
{
    if (b < 0) { a = -a; b = -b; }
    Int128 q = a / b;
    Int128 r = a % b;
    if (r < 0) r = -r;
    if (2 * r >= b) q += (a < 0 ? -1 : 1);
    return static_cast<std::int64_t>(q);
}

}  // namespace

Currency Currency::fromScaled(std::int64_t value, int scale)
{
    if (scale == 4) return fromRaw(value);
    if (scale < 4) return fromRaw(value * pow10(4 - scale));
    return fromRaw(divRoundHalfAway(value, pow10(scale - 4)));
}

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<std::int64_t>(std::nearbyint(value * double(Scale))));
}

std::optional<Currency> Currency::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') { negative = t[0] == u'-'; ++i; }
    Int128 digits = 0;
    int decimals = 0;
    bool seenPoint = false, seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            if (digits > (Int128(1) << 100)) return std::nullopt;
            digits = digits * 10 + (c.unicode() - '0');
            if (seenPoint) ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    Int128 raw = decimals <= 4 ? digits * pow10(4 - decimals)
                                 : divRoundHalfAway(digits, pow10(decimals - 4));
    if (raw > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(negative ? -raw : raw));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const std::int64_t unit = pow10(4 - decimals);
    return fromRaw(divRoundHalfAway(m_raw, unit) * unit);
}

QString Currency::toString(int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const std::int64_t v = divRoundHalfAway(m_raw, pow10(4 - decimals));
    const bool negative = v < 0;
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(v)
                                          : static_cast<unsigned long long>(v);
    const unsigned long long p = static_cast<unsigned long long>(pow10(decimals));
    QString s = QString::number(a / p);
    if (decimals > 0)
        s += u'.' + QString::number(a % p).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}

Currency Currency::multipliedBy(Currency o) const
{
    return fromRaw(divRoundHalfAway(Int128(m_raw) * o.m_raw, Scale));
}

std::optional<Currency> Currency::dividedBy(Currency o) const
{
    if (o.m_raw == 0) return std::nullopt;
    return fromRaw(divRoundHalfAway(Int128(m_raw) * Scale, o.m_raw));
}

std::optional<Currency> Currency::dividedBy(std::int64_t n) const
{
    if (n == 0) return std::nullopt;
    return fromRaw(divRoundHalfAway(m_raw, n));
}

QString Decimal::toString() const
{
    const bool negative = value < 0;
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
    if (scale <= 0) {
        QString s = QString::number(a) + QString(-scale, u'0');
        return negative ? u'-' + s : s;
    }
    QString digits = QString::number(a).rightJustified(scale + 1, u'0');
    digits.insert(digits.size() - scale, u'.');
    return negative ? u'-' + digits : digits;
}

}  // namespace q582
