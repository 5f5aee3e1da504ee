#pragma once
// Money as the suite stores it: a fixed-point value with four decimal places held in a
// 64-bit integer (value x 10,000). Sums, differences and comparisons are exact; only
// products and quotients round, and each says how.

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace q582 {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (reais).
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}
    constexpr Currency(std::int64_t units) : m_raw(units * Scale) {}

    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    // A value with `scale` decimals (e.g. Firebird NUMERIC(15,2) gives scale 2).
    // Scales above 4 are rounded half away from zero to 4 decimals.
    static Currency fromScaled(std::int64_t value, int scale);
    // Nearest Currency to a binary floating value, ties to even (as the platform
    // converts a float to Currency).
    static Currency fromDouble(double value);
    // Exact parse of "1234.5678", "-0,5", "+12"; either "." or "," as the decimal
    // separator, no thousands separators. More than 4 decimals round half away
    // from zero. Empty or malformed text gives nullopt.
    static std::optional<Currency> parse(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Plain text with "." and exactly `decimals` decimals (0..4), rounded half away from zero.
    QString toString(int decimals = 2) const;

    // Rounded half away from zero to `decimals` (0..4) decimal places.
    Currency rounded(int decimals) const;
    Currency abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    bool isZero() const { return m_raw == 0; }

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }

    // Product and quotient on the 4-decimal scale, the result rounded half away from zero.
    Currency multipliedBy(Currency o) const;
    // Division by zero gives nullopt; the caller decides what an undefined quotient means.
    std::optional<Currency> dividedBy(Currency o) const;
    std::optional<Currency> dividedBy(std::int64_t n) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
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
