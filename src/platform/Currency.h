#pragma once
// Money as the suite stores it: a fixed-point value with four decimal places held in a
// 64-bit integer (value x 10,000). Sums, differences and comparisons are exact; only
// products and quotients round, and each says how. A result outside the range
// (-922,337,203,685,477.5808 to 922,337,203,685,477.5807) would wrap around into some
// other amount: every operation that can leave the range throws EstouroMonetario instead.

#include "platform/ErroAplicacao.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace q582 {

// A money value out of range. The message gives the range and what left it, e.g.
// "Valor monetário fora da faixa permitida (de ... a ...): a soma de 1,00 e 2,00."
class EstouroMonetario : public ErroAplicacao {
public:
    // `oQue` names the value that does not fit: "a soma de 1,00 e 2,00", "o valor 1e15".
    explicit EstouroMonetario(const QString &oQue);
    // "de -922.337.203.685.477,5808 a 922.337.203.685.477,5807"
    static QString faixa();
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (reais).
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}
    Currency(std::int64_t units)
    {
        if (__builtin_mul_overflow(units, Scale, &m_raw)) estouroUnidades(units);
    }

    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    // The range: -922,337,203,685,477.5808 and 922,337,203,685,477.5807.
    static constexpr Currency lowest() { return fromRaw(INT64_MIN); }
    static constexpr Currency highest() { return fromRaw(INT64_MAX); }
    // A value with `scale` decimals (e.g. Firebird NUMERIC(15,2) gives scale 2).
    // Scales above 4 are rounded half away from zero to 4 decimals. `deOnde` ("da coluna
    // TOTAL") follows the value in the message when it is out of range.
    static Currency fromScaled(std::int64_t value, int scale, const QString &deOnde = {});
    // Nearest Currency to a binary floating value, ties to even (as the platform
    // converts a float to Currency). Not-a-number and infinities are out of range.
    static Currency fromDouble(double value);
    // Exact parse of "1234.5678", "-0,5", "+12"; either "." or "," as the decimal
    // separator, no thousands separators. More than 4 decimals round half away
    // from zero. Empty or malformed text gives nullopt; a well-formed number too
    // large for money throws EstouroMonetario.
    static std::optional<Currency> parse(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Plain text with "." and exactly `decimals` decimals (0..4), rounded half away from zero.
    QString toString(int decimals = 2) const;

    // Rounded half away from zero to `decimals` (0..4) decimal places.
    Currency rounded(int decimals) const;
    Currency abs() const;
    bool isZero() const { return m_raw == 0; }

    Currency operator-() const;
    Currency operator+(Currency o) const
    {
        Currency r;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r.m_raw)) estouro("a soma de %1 e %2", *this, o);
        return r;
    }
    Currency operator-(Currency o) const
    {
        Currency r;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r.m_raw)) estouro("a diferença entre %1 e %2", *this, o);
        return r;
    }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t n) const;

    // Product and quotient on the 4-decimal scale, the result rounded half away from zero.
    Currency multipliedBy(Currency o) const;
    // Division by zero gives nullopt; the caller decides what an undefined quotient means.
    std::optional<Currency> dividedBy(Currency o) const;
    std::optional<Currency> dividedBy(std::int64_t n) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    // Throws EstouroMonetario for `forma` ("a soma de %1 e %2") filled with the operands.
    [[noreturn]] static void estouro(const char *forma, Currency a, Currency b);
    [[noreturn]] static void estouroUnidades(std::int64_t units);

    std::int64_t m_raw = 0;
};

// An exact decimal of any scale (Firebird NUMERIC/DECIMAL with more than 4 decimals,
// or where the scale must be kept as stored).
struct Decimal {
    std::int64_t value = 0;  // unscaled digits
    int scale = 0;           // decimals
    QString toString() const;
    Currency toCurrency() const { return Currency::fromScaled(value, scale); }
    bool operator==(const Decimal &) const = default;
};

}  // namespace q582

Q_DECLARE_METATYPE(q582::Currency)
Q_DECLARE_METATYPE(q582::Decimal)
