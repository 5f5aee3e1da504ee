/*
 * Does the money arithmetic on raw integers that hold four decimals. Most results are computed in
 * 128 bits, rounded by divRoundHalfAway where digits are dropped, checked by inRange and only then
 * narrowed through fromRaw. The product by a plain integer relies on the compiler's overflow check
 * instead, and fromDouble tests the range while still in floating point. A value that does not fit
 * ends in EstouroMonetario, whose message joins the permitted range with a description of what
 * left it.
 */
#include "platform/Currency.h"

#include "platform/FormatoBR.h"

#include <cmath>
#include <limits>

namespace q582 {
namespace {

// 128-bit intermediates keep products of two 4-decimal values exact, and let a result
// be checked against the range before it is narrowed.
__extension__ typedef __int128 Int128;

constexpr std::int64_t RawMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t RawMax = std::numeric_limits<std::int64_t>::max();

// Gives 1 for n <= 0. The largest power that fits in 128 signed bits is 10^38, so callers must
// keep n at 38 or below.
constexpr Int128 pow10(int n)
{
    Int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// a / b rounded half away from zero (b != 0).
Int128 divRoundHalfAway(Int128 a, Int128 b)
{
    // With b positive, the test on twice the remainder works for either sign and the direction of
    // rounding depends on a alone. For -25 / 10, q is -2 and r becomes 5; 2 * 5 >= 10 moves q to
    // -3.
    if (b < 0) { a = -a; b = -b; }
    Int128 q = a / b;
    Int128 r = a % b;
    if (r < 0) r = -r;
    if (2 * r >= b) q += (a < 0 ? -1 : 1);
    return q;
}

bool inRange(Int128 raw) { return raw >= RawMin && raw <= RawMax; }

// An amount as the message shows it: cents, or all four decimals when it has them.
QString textoValor(Currency c) { return FormataMoeda(c, c.raw() % 100 == 0 ? 2 : 4); }

}  // namespace

EstouroMonetario::EstouroMonetario(const QString &oQue)
    : ErroAplicacao(QStringLiteral("Valor monetário fora da faixa permitida (%1): %2.").arg(faixa(), oQue))
{
}

QString EstouroMonetario::faixa()
{
    return QStringLiteral("de %1 a %2")
        .arg(FormataMoeda(Currency::lowest(), 4), FormataMoeda(Currency::highest(), 4));
}

void Currency::estouro(const char *forma, Currency a, Currency b)
{
    throw EstouroMonetario(QString::fromUtf8(forma).arg(textoValor(a), textoValor(b)));
}

void Currency::estouroUnidades(std::int64_t units)
{
    throw EstouroMonetario(QStringLiteral("o valor ") + AgrupaBR(QString::number(units)));
}

Currency Currency::fromScaled(std::int64_t value, int scale, const QString &deOnde)
{
    // 10^19 times any value but zero is out of range; past 42 decimals any 64-bit value
    // rounds to zero. Within those bounds the 128-bit arithmetic is exact.
    const bool grandeDemais = scale < 4 - 18 && value != 0;
    // With scale 2, 12345 is multiplied by 10^2 into raw 1234500 (123.45). With scale 6, 1234565
    // is divided by 10^2 into 12345 remainder 65 and rounds to 12346 (1.2346).
    const Int128 raw = grandeDemais ? Int128(0)
                       : scale <= 4 ? Int128(value) * pow10(4 - scale)
                       : scale > 42 ? Int128(0)
                                    : divRoundHalfAway(value, pow10(scale - 4));
    if (grandeDemais || !inRange(raw)) {
        const QString valor = AgrupaBR(Decimal{value, scale}.toString());
        throw EstouroMonetario(QStringLiteral("o valor ") + valor + (deOnde.isEmpty() ? QString() : u' ' + deOnde));
    }
    return fromRaw(static_cast<std::int64_t>(raw));
}

Currency Currency::fromDouble(double value)
{
    // In the default rounding mode a tie goes to the even neighbour: 0.03125 gives 312.5 and
    // becomes 312, that is 0.0312, where the other conversions would give 0.0313.
    const double raw = std::nearbyint(value * double(Scale));
    // -2^63 is a double and a 64-bit value; 2^63 is the first double beyond the range.
    if (raw >= -9223372036854775808.0 && raw < 9223372036854775808.0) return fromRaw(static_cast<std::int64_t>(raw));
    // Not-a-number fails both comparisons above, so it arrives here together with the values that
    // are too large.
    if (std::isnan(value)) throw EstouroMonetario(QStringLiteral("um valor que não é um número"));
    if (std::isinf(value)) throw EstouroMonetario(QStringLiteral("um valor infinito"));
    // Past 18 digits the exponent form reads better than a row of zeros.
    const QString texto = std::fabs(value) < 1e18 ? FormataMoeda(value, 2)
                                                  : QString::number(value, 'g', 15).replace(u'.', u',');
    throw EstouroMonetario(QStringLiteral("o valor ") + texto);
}

std::optional<Currency> Currency::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') { negative = t[0] == u'-'; ++i; }
    // The digits up to the fourth decimal; the fifth decimal only decides the rounding.
    Int128 raw = 0;
    // Counts the digits after the separator, including the dropped ones, so that only the fifth
    // can set roundUp. "1,23456" leaves raw at 12345 and the 6 rounds it up to 12346.
    int decimals = 0;
    bool seenPoint = false, seenDigit = false, roundUp = false, tooLarge = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            const int d = c.unicode() - '0';
            if (seenPoint && decimals >= 4) {
                if (decimals++ == 4) roundUp = d >= 5;
                continue;
            }
            if (seenPoint) ++decimals;
            if (raw > RawMax) tooLarge = true;  // keep reading: the text may still be malformed
            else raw = raw * 10 + d;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    if (!tooLarge) {
        // Missing decimals are filled with zeros: "12,5" has raw 125 and one decimal, so it is
        // multiplied by 10^3 into 125000. The sign comes after the rounding, which makes negative
        // ties move away from zero too.
        raw = raw * pow10(4 - std::min(decimals, 4)) + (roundUp ? 1 : 0);
        if (negative) raw = -raw;
    }
    if (tooLarge || !inRange(raw)) throw EstouroMonetario(QStringLiteral("o valor \"%1\"").arg(t));
    return fromRaw(static_cast<std::int64_t>(raw));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const Int128 unit = pow10(4 - decimals);
    // Rounding to 1 decimal uses unit 1000: raw 12500 (1.25) gives 13 units, or 13000 (1.3). Near
    // the ends of the range this can overflow: highest() rounded to 0 decimals goes up past the
    // limit and throws.
    const Int128 raw = divRoundHalfAway(m_raw, unit) * unit;
    if (!inRange(raw))
        throw EstouroMonetario(QStringLiteral("o arredondamento de %1 para %2 casas decimais")
                                   .arg(textoValor(*this))
                                   .arg(decimals));
    return fromRaw(static_cast<std::int64_t>(raw));
}

QString Currency::toString(int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    // Fewer decimals never make the value larger than the range allows.
    const auto v = static_cast<std::int64_t>(divRoundHalfAway(m_raw, pow10(4 - decimals)));
    // The sign is read after rounding, so -0.004 with 2 decimals gives "0.00" without a minus.
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no
    // positive counterpart.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(v)
                                          : static_cast<unsigned long long>(v);
    const auto p = static_cast<unsigned long long>(pow10(decimals));
    QString s = QString::number(a / p);
    if (decimals > 0)
        s += u'.' + QString::number(a % p).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}

Currency Currency::abs() const
{
    // The range has one more negative value than positive ones, so lowest() is the one amount that
    // cannot change sign.
    if (m_raw == RawMin) throw EstouroMonetario(QStringLiteral("o valor absoluto de ") + textoValor(*this));
    return fromRaw(m_raw < 0 ? -m_raw : m_raw);
}

Currency Currency::operator-() const
{
    if (m_raw == RawMin) throw EstouroMonetario(QStringLiteral("o oposto de ") + textoValor(*this));
    return fromRaw(-m_raw);
}

Currency Currency::operator*(std::int64_t n) const
{
    Currency r;
    if (__builtin_mul_overflow(m_raw, n, &r.m_raw))
        throw EstouroMonetario(QStringLiteral("o produto de %1 por %2").arg(textoValor(*this)).arg(n));
    return r;
}

Currency Currency::multipliedBy(Currency o) const
{
    // Both factors carry the scale, so one is divided out: 1.5 x 2.25 is 15000 * 22500 / 10000 =
    // 33750, or 3.375.
    const Int128 raw = divRoundHalfAway(Int128(m_raw) * o.m_raw, Scale);
    if (!inRange(raw)) estouro("o produto de %1 por %2", *this, o);
    return fromRaw(static_cast<std::int64_t>(raw));
}

std::optional<Currency> Currency::dividedBy(Currency o) const
{
    if (o.m_raw == 0) return std::nullopt;
    // The scales would cancel in the division, so the dividend is scaled once more first: 10 / 3
    // is 100000 * 10000 / 30000, rounded to 33333 (3.3333).
    const Int128 raw = divRoundHalfAway(Int128(m_raw) * Scale, o.m_raw);
    if (!inRange(raw)) estouro("o quociente de %1 por %2", *this, o);
    return fromRaw(static_cast<std::int64_t>(raw));
}

std::optional<Currency> Currency::dividedBy(std::int64_t n) const
{
    if (n == 0) return std::nullopt;
    const Int128 raw = divRoundHalfAway(m_raw, n);
    // Dividing by an integer can leave the range in one case only: lowest() divided by -1.
    if (!inRange(raw))
        throw EstouroMonetario(QStringLiteral("o quociente de %1 por %2").arg(textoValor(*this)).arg(n));
    return fromRaw(static_cast<std::int64_t>(raw));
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
    // Padding to scale + 1 digits guarantees one before the point: value 5 with scale 3 becomes
    // "0005" and then "0.005".
    QString digits = QString::number(a).rightJustified(scale + 1, u'0');
    digits.insert(digits.size() - scale, u'.');
    return negative ? u'-' + digits : digits;
}

}  // namespace q582
