/*
 * Converts between a dataset's stored values and texts, variants, numbers, money and dates, guided
 * by the field's definition. The from... functions build a stored value and check it against the
 * field; the to... functions read one back. Many types share the Int storage, and the field type
 * gives the integer its unit: four-decimal units for Currency, digits at the field's scale for BCD
 * and FMTBcd, a Julian day for Date, milliseconds for Time and DateTime. So a value must be read
 * with the same definition it was written with. Failures are reported by exceptions that name the
 * field.
 */
#include "platform/dataset/ValueConversion.h"

#include "platform/FormatoBR.h"
#include "platform/Win1252.h"
#include "platform/dataset/Collation.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace q582::detail {
namespace {

// Day zero of the platform's floating date-time (30/12/1899) as a Julian day.
constexpr std::int64_t DateZeroJulian = 2415019;

// Powers from 10^0 to 10^18, the largest that a signed 64-bit integer holds. An index must stay
// within 0 to 18, and nothing here checks it at the point of use.
constexpr std::int64_t Pow10[] = {1,
                                  10,
                                  100,
                                  1000,
                                  10000,
                                  100000,
                                  1000000,
                                  10000000,
                                  100000000,
                                  1000000000,
                                  10000000000,
                                  100000000000,
                                  1000000000000,
                                  10000000000000,
                                  100000000000000,
                                  1000000000000000,
                                  10000000000000000,
                                  100000000000000000,
                                  1000000000000000000};

// The clamp makes the field's size usable as an index into Pow10, even when it is negative or
// above 18.
int scaleOf(const FieldDef &def) { return std::clamp(def.size, 0, 18); }

// The decimals a money field keeps: Currency's four, or the BCD's own.
int moneyScale(const FieldDef &def) { return def.type == FieldType::Currency ? 4 : scaleOf(def); }

// Digits at `scale` that Currency can hold without leaving its range.
bool fitsCurrency(std::int64_t digits, int scale)
{
    // Only the overflow flag matters; the product is thrown away. At scale 2 the digits need a
    // factor of 100 to become four-decimal units, so 12345 (123,45) is tried as 1234500. From
    // scale 4 up the digits need no enlarging, so they fit.
    std::int64_t raw;
    return scale >= 4 || !__builtin_mul_overflow(digits, Pow10[4 - scale], &raw);
}

// The word for the type that error messages show to the user. The whole-number types are not
// listed and come out through the default as "inteiro".
QString typeLabel(FieldType t)
{
    switch (t) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar: return QStringLiteral("texto");
    case FieldType::Float: return QStringLiteral("número");
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd: return QStringLiteral("valor");
    case FieldType::Boolean: return QStringLiteral("lógico");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::Time: return QStringLiteral("hora");
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return QStringLiteral("data e hora");
    case FieldType::Memo:
    case FieldType::WideMemo: return QStringLiteral("memo");
    case FieldType::Blob:
    case FieldType::Graphic: return QStringLiteral("binário");
    case FieldType::DataSet: return QStringLiteral("tabela");
    default: return QStringLiteral("inteiro");
    }
}

// Inclusive limits of the whole-number types, used by checkedInt. A type without a case of its own
// gets the full 64-bit range, which makes the check pass for it.
std::pair<std::int64_t, std::int64_t> rangeOf(FieldType t)
{
    switch (t) {
    case FieldType::ShortInt: return {-128, 127};
    case FieldType::Byte: return {0, 255};
    case FieldType::SmallInt: return {-32768, 32767};
    case FieldType::Word: return {0, 65535};
    case FieldType::Integer:
    case FieldType::AutoInc: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case FieldType::LongWord: return {0, std::numeric_limits<std::uint32_t>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    }
}

[[noreturn]] void throwIncompatible(const FieldDef &def)
{
    throw DataSetError(DataSetError::Kind::Conversion,
                       QStringLiteral("Conversão de tipo inválida para o campo '%1' (%2).")
                           .arg(def.name, typeLabel(def.type)));
}

[[noreturn]] void throwOutOfRange(const QString &value, const FieldDef &def, const QString &lo, const QString &hi)
{
    throw DataSetError(DataSetError::Kind::OutOfRange,
                       QStringLiteral("O valor %1 não é válido para o campo '%2'. A faixa permitida é de %3 a %4.")
                           .arg(value, def.name, lo, hi));
}

// Gate for whole numbers entering a field: 40000 for a SmallInt is refused with the range -32768
// to 32767 in the message, rather than being narrowed.
Value checkedInt(std::int64_t n, const FieldDef &def)
{
    const auto [lo, hi] = rangeOf(def.type);
    if (n < lo || n > hi) throwOutOfRange(QString::number(n), def, QString::number(lo), QString::number(hi));
    return n;
}

// n / 10^p rounded half to even (the platform's rounding of money to whole numbers).
std::int64_t divRoundEven(std::int64_t n, int p)
{
    if (p == 0) return n;
    const std::int64_t d = Pow10[p];
    std::int64_t q = n / d, r = n % d;
    // Comparing twice the remainder with the divisor finds the half without fractions. With p = 4,
    // 25000 gives q = 2 and a tie, and 2 is even, so it stays 2; 35000 gives q = 3 and becomes 4.
    // The remainder is below 10^18, so doubling it cannot overflow.
    const std::int64_t twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2 != 0))) q += n < 0 ? -1 : 1;
    return q;
}

// n / 10^p rounded half away from zero.
std::int64_t divRoundAway(std::int64_t n, int p)
{
    if (p == 0) return n;
    const std::int64_t d = Pow10[p];
    std::int64_t q = n / d, r = n % d;
    // Division truncates toward zero, so the step goes by the sign of n: with p = 2, 1250 gives 13
    // and -1250 gives -13. The sign of q would not do, since q is 0 for -50, which must become -1.
    if ((r < 0 ? -r : r) * 2 >= d) q += n < 0 ? -1 : 1;
    return q;
}

// Returns false when the product does not fit in 64 bits; `out` then holds a wrapped number and
// must not be used.
bool mulPow10(std::int64_t n, int p, std::int64_t &out)
{
    return !__builtin_mul_overflow(n, Pow10[p], &out);
}

// The limits come from moneyRange, so the message shows the same bounds that the field's type and
// scale impose.
[[noreturn]] void throwMoneyRange(const QString &value, const FieldDef &def)
{
    const auto [lo, hi] = moneyRange(def);
    throwOutOfRange(value, def, lo, hi);
}

// A money field's value (Currency: raw; BCD and FMTBcd: digits at the field's scale)
// checked against what the field holds.
std::int64_t checkedMoney(std::int64_t n, const FieldDef &def)
{
    // The number is formatted at the field's own scale, so n must already be at that scale; call
    // rescale first when it is not.
    if (!moneyInRange(n, def)) throwMoneyRange(AgrupaBR(exactDecimalText(n, moneyScale(def), u'.')), def);
    return n;
}

// Digits at `from` scale brought to `to` scale (half away from zero when dropping).
std::int64_t rescale(std::int64_t n, int from, int to, const FieldDef &def)
{
    // Dropping decimals rounds and cannot overflow; adding them multiplies and can. From scale 4
    // to 2, 123450 (12,3450) becomes 1235 (12,35); from 0 to 2, 5 becomes 500. The error text uses
    // the `from` scale because no valid number exists at the other one.
    if (to < from) return divRoundAway(n, from - to);
    std::int64_t out;
    if (!mulPow10(n, to - from, out)) throwMoneyRange(AgrupaBR(exactDecimalText(n, from, u'.')), def);
    return out;
}

// A floating value into a money field: Currency's own conversion (nearest, ties to even),
// or for more than 4 decimals the nearest digits (half away from zero), each checked
// against the field.
std::int64_t moneyFromDouble(double d, const FieldDef &def)
{
    const int scale = moneyScale(def);
    // Currency has four decimals, so a finer field would lose digits by passing through it. These
    // fields are scaled straight from the double: 1.234567 at scale 6 becomes 1234567.
    if (scale > 4) {
        const double digits = std::round(d * double(Pow10[scale]));
        // 9.2e18 lies just under 2^63, so the cast below stays defined. Writing the test as a
        // negated "less than" makes it refuse NaN too.
        if (!(std::fabs(digits) < 9.2e18)) throwMoneyRange(generalFloatText(d), def);
        return checkedMoney(std::int64_t(digits), def);
    }
    try {
        return checkedMoney(rescale(Currency::fromDouble(d).raw(), 4, scale, def), def);
    } catch (const EstouroMonetario &) {
        // An overflow raised by Currency carries no field name, so it is turned into the range
        // error that names the field and its limits.
        throwMoneyRange(generalFloatText(d), def);
    }
}

std::int64_t julianOf(const QDate &d) { return d.toJulianDay(); }

// Reads day/month/year, in that order. Wrong part counts, non-numeric parts and dates outside the
// calendar, such as 31/02/2024, give false.
bool parseDate(QStringView text, QDate &out)
{
    const auto parts = text.split(u'/');
    if (parts.size() != 3) return false;
    std::int64_t d, m, y;
    if (!parseInt64(parts[0], d) || !parseInt64(parts[1], m) || !parseInt64(parts[2], y)) return false;
    // The length of the text decides, not its value: "24" becomes 2024, while "0024" stays year
    // 24.
    if (parts[2].trimmed().size() <= 2) y += 2000;
    out = QDate(int(y), int(m), int(d));
    return out.isValid();
}

// Hours and minutes are required and seconds may be left out, so "8:05" is 08:05:00. QTime's own
// validity check then refuses values such as 25:00.
bool parseTime(QStringView text, QTime &out)
{
    const auto parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    std::int64_t h, m, s = 0, ms = 0;
    if (!parseInt64(parts[0], h) || !parseInt64(parts[1], m)) return false;
    if (parts.size() == 3) {
        const auto sec = parts[2].split(u'.');
        if (sec.size() > 2 || !parseInt64(sec[0], s)) return false;
        if (sec.size() == 2 && !parseInt64(sec[1], ms)) return false;
    }
    out = QTime(int(h), int(m), int(s), int(ms));
    return out.isValid();
}

bool parseDateTime(QStringView text, QDateTime &out)
{
    text = text.trimmed();
    // The first space separates date from time. Without one the whole text must be a date, and the
    // time stays at midnight.
    const qsizetype sp = text.indexOf(u' ');
    QDate date;
    if (!parseDate(sp < 0 ? text : text.first(sp), date)) return false;
    QTime time(0, 0);
    if (sp >= 0 && !parseTime(text.sliced(sp + 1).trimmed(), time)) return false;
    out = QDateTime(date, time);
    return true;
}

// Takes Portuguese and English words, whole or as initials, in any letter case, and 1 or 0. `out`
// is set only when the text is recognised.
bool parseBool(QStringView text, bool &out)
{
    const QString t = text.trimmed().toString().toLower();
    if (t == u"true" || t == u"t" || t == u"s" || t == u"sim" || t == u"1") return out = true, true;
    if (t == u"false" || t == u"f" || t == u"n" || t == u"não" || t == u"nao" || t == u"0") return out = false, true;
    return false;
}

QDateTime fromPlatformDouble(double d)
{
    const double day = std::floor(d);
    // The fraction is rounded to a whole millisecond because most times have no exact binary
    // fraction. Rounding can reach a full day; adding the milliseconds to midnight then carries
    // into the next date, where building a QTime from them would fail.
    const auto ms = std::int64_t(std::llround((d - day) * double(MsPerDay)));
    return QDateTime(QDate::fromJulianDay(std::int64_t(day) + DateZeroJulian), QTime(0, 0)).addMSecs(ms);
}

// Inverse of fromPlatformDouble: 01/01/2000 is Julian day 2451545, so it becomes 36526, and 06:00
// on that day becomes 36526.25.
double toPlatformDouble(std::int64_t julian, std::int64_t ms)
{
    return double(julian - DateZeroJulian) + double(ms) / double(MsPerDay);
}

QString dateTimeText(std::int64_t total)
{
    // Rounds the day down for negative totals as well, since plain division would round toward
    // zero. A total of -1 gives day -1 with the last millisecond of that day, so `ms` stays within
    // one day.
    const std::int64_t jd = total >= 0 ? total / MsPerDay : -((-total + MsPerDay - 1) / MsPerDay);
    const std::int64_t ms = total - jd * MsPerDay;
    const QString date = QDate::fromJulianDay(jd).toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight is written as a date alone, and parseDateTime reads such a text back as midnight.
    if (ms == 0) return date;
    return date + u' ' + QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

// Texts of a String field hold only what Windows-1252 can write; longer texts are cut.
QString fitString(QString s, const FieldDef &def)
{
    const bool ansi = def.type == FieldType::String || def.type == FieldType::FixedChar || def.type == FieldType::Memo;
    // A round trip through Windows-1252 leaves only characters that the code page has. WideString
    // is missing from `ansi`, so its text keeps its Unicode characters and is only cut.
    if (ansi && !isWin1252(s)) s = fromWin1252(toWin1252(s));
    const bool sized = def.type == FieldType::String || def.type == FieldType::FixedChar ||
                       def.type == FieldType::WideString;
    // Memo types have no length limit here, so their size is not looked at.
    return sized ? cutToCharacters(std::move(s), def.size) : s;
}

QString cutToCharacters(QString s, int count)
{
    // A count of zero or less means no limit. A text has at most as many characters as UTF-16
    // units, so one with few enough units needs no counting.
    if (count <= 0 || s.size() <= count) return s;
    // Count characters, not UTF-16 units: never cut a surrogate pair in two.
    qsizetype units = 0;
    // With count 2, a letter, an emoji and another letter take 1 + 2 units, so the cut falls after
    // the emoji. A high surrogate at the very end has no partner and counts as one unit.
    for (int chars = 0; chars < count && units < s.size(); ++chars)
        units += (s[units].isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
    s.truncate(units);
    return s;
}

// The strict counterpart of fitString: a text over the field's size throws instead of being cut.
// The texts that pass still go through fitString for the Windows-1252 step.
QString checkedString(QString s, const FieldDef &def)
{
    const bool sized = def.type == FieldType::String || def.type == FieldType::FixedChar ||
                       def.type == FieldType::WideString;
    // The unit count is a cheap first test; characters are counted only when it exceeds the size,
    // since pairs may still bring the text within the limit.
    if (sized && def.size > 0 && s.size() > def.size) {
        // Characters, not UTF-16 units: a surrogate pair is one character.
        qsizetype caracteres = 0;
        // Skipping low surrogates counts a pair once, by its high half.
        for (qsizetype i = 0; i < s.size(); ++i)
            if (!s[i].isLowSurrogate()) ++caracteres;
        if (caracteres > def.size)
            throw DataSetError(DataSetError::Kind::Conversion,
                               QStringLiteral("O texto informado para o campo '%1' tem %2 caracteres, mas o campo "
                                              "aceita no máximo %3. Nada foi gravado: encurte o texto.")
                                   .arg(def.name)
                                   .arg(caracteres)
                                   .arg(def.size));
    }
    return fitString(std::move(s), def);
}

// Milliseconds since midnight, the form in which a Time field is stored.
std::int64_t msOfDay(const QTime &t) { return t.msecsSinceStartOfDay(); }

[[noreturn]] void throwConversion(const QString &text, const FieldDef &def)
{
    throw DataSetError(DataSetError::Kind::Conversion,
                       QStringLiteral("'%1' não é um valor válido para o campo '%2' (%3).")
                           .arg(text, def.name, typeLabel(def.type)));
}

// Only BCD needs a test. Currency and FMTBcd use the whole 64-bit range, while BCD is also held to
// what Currency can express: at scale 2, the digits times 100 must fit in 64 bits.
bool moneyInRange(std::int64_t n, const FieldDef &def)
{
    return def.type != FieldType::BCD || fitsCurrency(n, scaleOf(def));
}

std::pair<QString, QString> moneyRange(const FieldDef &def)
{
    // BCD is limited by Currency, so it shows Currency's bounds. FMTBcd's bounds are the 64-bit
    // limits read at its own scale, so they shrink as the decimals grow.
    if (def.type != FieldType::FMTBcd)
        return {FormataMoeda(Currency::lowest(), 4), FormataMoeda(Currency::highest(), 4)};
    const int s = scaleOf(def);
    return {AgrupaBR(exactDecimalText(std::numeric_limits<std::int64_t>::min(), s, u'.')),
            AgrupaBR(exactDecimalText(std::numeric_limits<std::int64_t>::max(), s, u'.'))};
}

bool parseInt64(QStringView text, std::int64_t &out)
{
    // A character outside Latin-1 turns into one that is no digit, so the parse below fails on it.
    const QByteArray b = text.trimmed().toLatin1();
    const char *p = b.constData(), *end = p + b.size();
    // from_chars does not accept a leading plus, so it is stepped over.
    if (p != end && *p == '+') ++p;
    if (p == end) return false;
    const auto r = std::from_chars(p, end, out);
    // Both tests are needed: the error code catches overflow, and the end pointer catches trailing
    // text as in "12a".
    return r.ec == std::errc() && r.ptr == end;
}

bool parseDouble(QStringView text, QChar separator, double &out)
{
    // The shape is checked by hand because from_chars would also take words such as "inf" and
    // would stop quietly at the first odd character. Grouping marks do not pass: with a comma as
    // separator, "1.234,5" is refused.
    QByteArray b = text.trimmed().toLatin1();
    // Shape check: sign, digits, one separator, digits, optional exponent.
    qsizetype i = 0, digits = 0;
    if (i < b.size() && (b[i] == '+' || b[i] == '-')) ++i;
    while (i < b.size() && std::isdigit(static_cast<unsigned char>(b[i]))) ++i, ++digits;
    if (i < b.size() && b[i] == separator.toLatin1()) {
        // from_chars knows only the point, so the separator is overwritten in the local copy.
        b[i++] = '.';
        while (i < b.size() && std::isdigit(static_cast<unsigned char>(b[i]))) ++i, ++digits;
    }
    // Digits on either side of the separator are enough: ",5" and "5," pass, a lone "," does not.
    if (digits == 0) return false;
    if (i < b.size() && (b[i] == 'e' || b[i] == 'E')) {
        ++i;
        if (i < b.size() && (b[i] == '+' || b[i] == '-')) ++i;
        const qsizetype start = i;
        while (i < b.size() && std::isdigit(static_cast<unsigned char>(b[i]))) ++i;
        // An exponent mark must be followed by at least one digit.
        if (i == start) return false;
    }
    if (i != b.size()) return false;
    const char *p = b.constData();
    if (*p == '+') ++p;
    const auto r = std::from_chars(p, b.constData() + b.size(), out);
    // No end pointer test is needed, since the shape check has already covered the whole text. A
    // number too large for a double, such as 1e999, fails here.
    return r.ec == std::errc() && std::isfinite(out);
}

namespace {
// Characters of a QStringView or bytes of a QByteArrayView, as plain code units.
inline unsigned unitOf(QChar c) { return c.unicode(); }
// The cast keeps bytes above 127 at 128 to 255 instead of extending their sign.
inline unsigned unitOf(char c) { return static_cast<unsigned char>(c); }

// Builds the number in integers, so no binary fraction can disturb it. "-12,345" at scale 2
// collects 1234, sees 5 as the first dropped digit, rounds to 1235 and returns -1235. `out` is
// written only on success, and `outOfRange` may be null.
template <class View, class Sep>
bool parseScaledImpl(View text, Sep separator, int scale, std::int64_t &out, bool *outOfRange)
{
    if (outOfRange) *outOfRange = false;
    text = text.trimmed();
    const unsigned sep = unitOf(separator);
    auto isDigit = [](unsigned u) { return u >= '0' && u <= '9'; };
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (unitOf(text[i]) == '+' || unitOf(text[i]) == '-')) negative = unitOf(text[i++]) == '-';
    // The magnitude, up to 2^63 (the most negative value); past it the text is read on
    // only to tell a number too large from one that is malformed.
    constexpr std::uint64_t Limit = std::uint64_t(1) << 63;
    std::uint64_t value = 0;
    bool tooLarge = false;
    // Adds a decimal digit. Once the number is too large the flag stays set and the magnitude is
    // no longer used, but the caller keeps scanning.
    auto push = [&](int d) {
        if (tooLarge || __builtin_mul_overflow(value, 10u, &value) || __builtin_add_overflow(value, unsigned(d), &value) ||
            value > Limit)
            tooLarge = true;
    };
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(unitOf(text[i])); ++i, ++digits) push(int(unitOf(text[i]) - '0'));
    int decimals = 0;
    bool roundUp = false;
    if (i < text.size() && unitOf(text[i]) == sep) {
        for (++i; i < text.size() && isDigit(unitOf(text[i])); ++i, ++digits) {
            const int d = int(unitOf(text[i]) - '0');
            if (decimals < scale) {
                push(d);
                ++decimals;
            } else if (decimals == scale) {
                roundUp = d >= 5;  // half away from zero on the first dropped digit
                // Moving past `scale` makes the later digits count for nothing: "0,449" at scale 1
                // looks at the second 4 alone and gives 4, not 5.
                ++decimals;
            }
        }
    }
    // Malformed text leaves before the range is looked at, so `outOfRange` stays false for it
    // however many digits it has.
    if (digits == 0 || i != text.size()) return false;
    // Pads the missing decimals: "12,3" at scale 4 collects 123 and becomes 123000. The min undoes
    // the extra step that marks a dropped digit. Padding can also overflow, which push records.
    for (decimals = std::min(decimals, scale); decimals < scale; ++decimals) push(0);
    if (roundUp && !tooLarge) ++value;  // at most 2^63 + 1: no wrap
    // The negative side reaches one further than the positive, so the most negative 64-bit value
    // can be read.
    if (value > (negative ? Limit : Limit - 1)) tooLarge = true;
    if (tooLarge) {
        if (outOfRange) *outOfRange = true;
        return false;
    }
    // Negating in unsigned arithmetic also works for 2^63, whose positive form does not fit in a
    // signed integer.
    out = negative ? std::int64_t(0 - value) : std::int64_t(value);
    return true;
}
}  // namespace

// This form serves text typed or stored as UTF-16; the one below reads bytes directly, without
// building a QString. Both follow the same rules.
bool parseScaled(QStringView text, QChar separator, int scale, std::int64_t &out, bool *outOfRange)
{
    return parseScaledImpl(text, separator, scale, out, outOfRange);
}

bool parseScaled(QByteArrayView text, char separator, int scale, std::int64_t &out, bool *outOfRange)
{
    return parseScaledImpl(text, separator, scale, out, outOfRange);
}

QString exactDecimalText(std::int64_t digits, int scale, QChar separator)
{
    const bool negative = digits < 0;
    // The magnitude is taken in unsigned arithmetic because the most negative value has no signed
    // positive. `scale` must be within 0 to 18, as it indexes Pow10.
    const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(digits) : std::uint64_t(digits);
    const auto p = std::uint64_t(Pow10[scale]);
    QString out = QString::number(a / p);
    if (scale > 0) {
        // The remainder loses its leading zeros as a number, so they are put back: 1005 at scale 3
        // gives "005" and the text "1,005" with a comma. Trailing zeros are then dropped, so 1500
        // gives "1,5" and 2000 gives "2".
        QString frac = QString::number(a % p).rightJustified(scale, u'0');
        while (frac.endsWith(u'0')) frac.chop(1);
        if (!frac.isEmpty()) out += separator + frac;
    }
    return negative && a != 0 ? u'-' + out : out;
}

// Writes up to 15 significant digits with a decimal comma, which hides binary noise:
// 0.30000000000000004 comes out as "0,3".
QString generalFloatText(double d)
{
    if (d == 0) return QStringLiteral("0");
    if (std::isnan(d)) return QStringLiteral("NAN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const double a = std::fabs(d);
    auto trimZeros = [](QString s) {
        // Without this test, zeros that belong to a whole number would go too, and 100 would
        // become "1".
        if (s.contains(u'.')) {
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
        return s;
    };
    if (a >= 1e-5 && a < 1e15) {
        // Digits before the point reduce the decimals: 1234.5 has 4, which leaves 11. Below 0.1
        // the count goes negative and adds decimals, so small numbers keep their significant
        // digits.
        const int intDigits = int(std::floor(std::log10(a))) + 1;
        const int decimals = std::clamp(15 - intDigits, 0, 20);
        return trimZeros(QString::number(d, 'f', decimals)).replace(u'.', u',');
    }
    const QString s = QString::number(d, 'e', 14);  // "1.50000000000000e-07"
    const qsizetype e = s.indexOf(u'e');
    // Reading the exponent as a number drops its padding and plus sign: "1.50000000000000e-07"
    // becomes "1,5E-7".
    const int exponent = s.sliced(e + 1).toInt();
    return trimZeros(s.first(e)).replace(u'.', u',') + u'E' + QString::number(exponent);
}

// NULL becomes an invalid variant, which fromVariant turns back into NULL. Money leaves as
// Currency or Decimal rather than double, so its decimals stay exact.
QVariant toVariant(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return {};
    switch (storageOf(def.type)) {
    case Storage::String: return std::get<QString>(v);
    case Storage::Bytes: return std::get<QByteArray>(v);
    case Storage::Double: return std::get<double>(v);
    case Storage::Nested: return {};
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::LongWord:
    // LongWord goes out in 64 bits because its upper half does not fit in an int.
    case FieldType::LargeInt: return QVariant::fromValue<qint64>(n);
    case FieldType::Boolean: return n != 0;
    case FieldType::Currency: return QVariant::fromValue(Currency::fromRaw(n));
    case FieldType::BCD:
    case FieldType::FMTBcd:
        // An FMTBcd value beyond money stays an exact decimal.
        if (scaleOf(def) <= 4 && fitsCurrency(n, scaleOf(def)))
            return QVariant::fromValue(Currency::fromScaled(n, scaleOf(def)));
        // Reached with more than four decimals, or with digits that would overflow once brought to
        // four.
        return QVariant::fromValue(Decimal{n, scaleOf(def)});
    case FieldType::Date: return QDate::fromJulianDay(n);
    case FieldType::Time: return QTime::fromMSecsSinceStartOfDay(int(n));
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: {
        // Splits the millisecond count into a Julian day and the time within it.
        const std::int64_t jd = n / MsPerDay;
        return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(n - jd * MsPerDay)));
    }
    default: return int(n);
    }
}

// Dispatches on the variant's own type and hands over to the from... function for it, which then
// applies the field's rules. A typed but invalid date still ends as NULL, through fromDateTime.
Value fromVariant(const QVariant &v, const FieldDef &def)
{
    if (!v.isValid()) return {};
    const int id = v.metaType().id();
    if (id == qMetaTypeId<Currency>()) return fromCurrency(v.value<Currency>(), def);
    if (id == qMetaTypeId<Decimal>()) {
        const Decimal dec = v.value<Decimal>();
        // Decimal goes from digits to digits here. By way of Currency, an FMTBcd with more than
        // four decimals would lose the rest.
        if (def.type == FieldType::BCD || def.type == FieldType::FMTBcd)
            return checkedMoney(rescale(dec.value, dec.scale, scaleOf(def), def), def);
        if (def.type == FieldType::Float) return double(dec.value) / double(Pow10[std::clamp(dec.scale, 0, 18)]);
        // Brought to four decimals: 123456 at scale 5 (1,23456) is stored as 12346.
        if (def.type == FieldType::Currency) return rescale(dec.value, dec.scale, 4, def);
        return fromCurrency(dec.toCurrency(), def);
    }
    switch (id) {
    case QMetaType::QString: return fromText(v.toString(), def);
    case QMetaType::Bool: return fromBool(v.toBool(), def);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong: return fromInt64(v.toLongLong(), def);
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // The upper half of the unsigned range would turn negative in the cast, so it is refused.
        if (u > qulonglong(std::numeric_limits<std::int64_t>::max())) throwConversion(v.toString(), def);
        return fromInt64(std::int64_t(u), def);
    }
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble(), def);
    case QMetaType::QDate: return fromDateTime(QDateTime(v.toDate(), QTime(0, 0)), def);
    case QMetaType::QTime:
        if (def.type == FieldType::Time) return msOfDay(v.toTime());
        // A time alone is placed on day zero, so a Float field receives just the fraction: 06:00
        // gives 0.25.
        return fromDateTime(QDateTime(QDate(1899, 12, 30), v.toTime()), def);
    case QMetaType::QDateTime: return fromDateTime(v.toDateTime(), def);
    case QMetaType::QByteArray:
        if (storageOf(def.type) == Storage::Bytes) return v.toByteArray();
        // For a field that does not store bytes, they are read as Windows-1252 text and then
        // treated like typed text.
        return fromText(fromWin1252(v.toByteArray()), def);
    default:
        if (v.canConvert<QString>()) return fromText(v.toString(), def);
        throwIncompatible(def);
    }
}

// The text form that fromText reads: comma decimals, day/month/year, "True" and "False". NULL
// gives an empty text. Money is written from its integer digits, with no double in between.
QString toText(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return {};
    switch (storageOf(def.type)) {
    case Storage::String: return std::get<QString>(v);
    case Storage::Bytes: return fromWin1252(std::get<QByteArray>(v));
    case Storage::Double: return generalFloatText(std::get<double>(v));
    case Storage::Nested: return QStringLiteral("(DATASET)");
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::Boolean: return n ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Currency: return exactDecimalText(n, 4, u',');
    case FieldType::BCD:
    case FieldType::FMTBcd: return exactDecimalText(n, scaleOf(def), u',');
    case FieldType::Date: return QDate::fromJulianDay(n).toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time: return QTime::fromMSecsSinceStartOfDay(int(n)).toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return dateTimeText(n);
    default: return QString::number(n);
    }
}

// Converts typed or imported text. The order of the tests matters: texts and bytes are taken as
// they come, blanks included, and only after them does a blank text mean NULL.
Value fromText(const QString &text, const FieldDef &def)
{
    const Storage storage = storageOf(def.type);
    // A text longer than a sized field is refused, never cut (a cut can fall inside a
    // number of a formula or drop the end of a name without a word).
    if (storage == Storage::String) return checkedString(text, def);
    if (storage == Storage::Bytes) return toWin1252(text);
    if (storage == Storage::Nested) throwIncompatible(def);
    if (text.trimmed().isEmpty()) return {};
    if (storage == Storage::Double) {
        double d;
        if (!parseDouble(text, u',', d)) throwConversion(text, def);
        return d;
    }
    std::int64_t n;
    switch (def.type) {
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd: {
        // The flag separates two failures: a well-formed number that is too large gets the range
        // message, and malformed text gets the conversion message.
        bool tooLarge = false;
        if (parseScaled(text, u',', moneyScale(def), n, &tooLarge)) return checkedMoney(n, def);
        if (tooLarge) throwMoneyRange(text.trimmed(), def);
        throwConversion(text, def);
    }
    case FieldType::Boolean: {
        bool b;
        if (!parseBool(text, b)) throwConversion(text, def);
        return std::int64_t(b);
    }
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: {
        QDateTime dt;
        if (!parseDateTime(text, dt)) throwConversion(text, def);
        // fromDateTime keeps what the field holds, so a time typed into a Date field is checked
        // and then dropped.
        return fromDateTime(dt, def);
    }
    case FieldType::Time: {
        QTime t;
        if (!parseTime(text.trimmed(), t)) throwConversion(text, def);
        return msOfDay(t);
    }
    default:
        if (!parseInt64(text, n)) throwConversion(text, def);
        return checkedInt(n, def);
    }
}

// NULL counts as 0, but an empty text in a String field throws, because parseDouble needs a digit.
double toDouble(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return 0;
    switch (storageOf(def.type)) {
    case Storage::Double: return std::get<double>(v);
    case Storage::String: {
        double d;
        const QString &s = std::get<QString>(v);
        if (!parseDouble(s, u',', d)) throwConversion(s, def);
        return d;
    }
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::Currency: return double(n) / 1e4;
    case FieldType::BCD:
    // The stored digits are divided by the field's scale: 12345 at scale 2 is 123.45.
    case FieldType::FMTBcd: return double(n) / double(Pow10[scaleOf(def)]);
    case FieldType::Date: return toPlatformDouble(n, 0);
    case FieldType::Time: return double(n) / double(MsPerDay);
    case FieldType::DateTime:
    // Day and time of day are passed apart, and only their sum becomes a floating date.
    case FieldType::SQLTimeStamp: return toPlatformDouble(n / MsPerDay, n % MsPerDay);
    default: return double(n);
    }
}

namespace {
// Does the conversion for toCurrency, which adds the field's name when an amount overflows. Stored
// money is moved by its digits, and only floating and date values pass through a double.
Currency currencyOf(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return {};
    switch (storageOf(def.type)) {
    case Storage::Double: return Currency::fromDouble(std::get<double>(v));
    case Storage::String: {
        std::int64_t raw;
        const QString &s = std::get<QString>(v);
        // No range flag is passed, so a text too large for Currency is reported as a conversion
        // error, like a malformed one.
        if (!parseScaled(s, u',', 4, raw)) throwConversion(s, def);
        return Currency::fromRaw(raw);
    }
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::Currency: return Currency::fromRaw(n);
    case FieldType::BCD:
    case FieldType::FMTBcd: return Currency::fromScaled(n, scaleOf(def));
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return Currency::fromDouble(toDouble(v, def));
    default: return Currency(n);
    }
}
}  // namespace

Currency toCurrency(const Value &v, const FieldDef &def)
{
    try {
        return currencyOf(v, def);
    } catch (const EstouroMonetario &) {
        // Replaces the overflow error with one that names the value and its field.
        throw EstouroMonetario(QStringLiteral("o valor %1 do campo '%2'").arg(toText(v, def), def.name));
    }
}

std::int64_t toInt64(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return 0;
    switch (storageOf(def.type)) {
    case Storage::Double: {
        // In the default rounding mode ties go to the even neighbour, as divRoundEven does for
        // money below: 2.5 gives 2 and 3.5 gives 4.
        const double d = std::nearbyint(std::get<double>(v));
        if (!(std::fabs(d) < 9.2e18)) throwConversion(generalFloatText(std::get<double>(v)), def);
        return std::int64_t(d);
    }
    case Storage::String: {
        std::int64_t n;
        const QString &s = std::get<QString>(v);
        if (!parseInt64(s, n)) throwConversion(s, def);
        return n;
    }
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::Currency: return divRoundEven(n, 4);
    case FieldType::BCD:
    case FieldType::FMTBcd: return divRoundEven(n, scaleOf(def));
    // The stored Julian day becomes the platform's day number: 2451545 gives 36526. fromInt64 does
    // the reverse.
    case FieldType::Date: return n - DateZeroJulian;
    case FieldType::Time:
    case FieldType::DateTime:
    // The floor drops the time of day, so a Time field gives 0.
    case FieldType::SQLTimeStamp: return std::int64_t(std::floor(toDouble(v, def)));
    default: return n;
    }
}

// NULL gives an invalid QDateTime. Floating values are read as platform day numbers, while
// whole-number, money and Boolean fields are refused.
QDateTime toDateTime(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return {};
    switch (storageOf(def.type)) {
    case Storage::Double: return fromPlatformDouble(std::get<double>(v));
    case Storage::String: {
        QDateTime dt;
        const QString &s = std::get<QString>(v);
        if (!parseDateTime(s, dt)) throwConversion(s, def);
        return dt;
    }
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    switch (def.type) {
    case FieldType::Date: return QDateTime(QDate::fromJulianDay(n), QTime(0, 0));
    // A time needs some date to travel in a QDateTime; day zero is used, as fromVariant does.
    case FieldType::Time: return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(int(n)));
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return toVariant(v, def).toDateTime();
    default: throwIncompatible(def);
    }
}

bool toBool(const Value &v, const FieldDef &def)
{
    if (isNull(v)) return false;
    switch (storageOf(def.type)) {
    case Storage::Double: return std::get<double>(v) != 0;
    case Storage::String: {
        bool b;
        const QString &s = std::get<QString>(v);
        if (!parseBool(s, b)) throwConversion(s, def);
        return b;
    }
    case Storage::Int:
        // Among the integer-stored types only Boolean and whole numbers have a truth value. Money,
        // dates and times fall through to the error.
        if (def.type == FieldType::Boolean || TipoInteiro(def.type)) return std::get<std::int64_t>(v) != 0;
        [[fallthrough]];
    default: throwIncompatible(def);
    }
}

Value fromDouble(double d, const FieldDef &def)
{
    // Checked before anything else, since NaN or infinity has no integer or date form and casting
    // it would be undefined.
    if (!std::isfinite(d)) throwConversion(generalFloatText(d), def);
    switch (storageOf(def.type)) {
    case Storage::Double: return d;
    case Storage::String: return fitString(generalFloatText(d), def);
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    switch (def.type) {
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd: return moneyFromDouble(d, def);
    case FieldType::Boolean: return std::int64_t(d != 0);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    // The double is read as a platform day number, and fromDateTime keeps the part the field
    // stores: 36526.25 puts 06:00 into a Time field.
    case FieldType::SQLTimeStamp: return fromDateTime(fromPlatformDouble(d), def);
    default: {
        const double r = std::nearbyint(d);
        // Two limits apply in turn: this one keeps the cast to 64 bits defined, and checkedInt
        // then applies the field's own range.
        if (!(std::fabs(r) < 9.2e18)) throwConversion(generalFloatText(d), def);
        return checkedInt(std::int64_t(r), def);
    }
    }
}

Value fromCurrency(Currency c, const FieldDef &def)
{
    switch (storageOf(def.type)) {
    case Storage::Double: return c.toDouble();
    case Storage::String: return fitString(exactDecimalText(c.raw(), 4, u','), def);
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    switch (def.type) {
    case FieldType::Currency: return c.raw();
    case FieldType::BCD:
    // Rounding depends on the target. 2,5 goes into a BCD without decimals as 3, half away from
    // zero, but into an integer field as 2, half to even.
    case FieldType::FMTBcd: return checkedMoney(rescale(c.raw(), 4, scaleOf(def), def), def);
    case FieldType::Boolean: return std::int64_t(c.raw() != 0);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return fromDouble(c.toDouble(), def);
    default: return checkedInt(divRoundEven(c.raw(), 4), def);
    }
}

Value fromInt64(std::int64_t n, const FieldDef &def)
{
    switch (storageOf(def.type)) {
    case Storage::Double: return double(n);
    case Storage::String: return fitString(QString::number(n), def);
    case Storage::Bytes:
    case Storage::Nested: throwIncompatible(def);
    case Storage::Int: break;
    }
    switch (def.type) {
    case FieldType::Currency:
    case FieldType::BCD:
    // Whole units are scaled up to the field's decimals: 5 becomes 50000 for Currency and 500 for
    // a BCD of scale 2.
    case FieldType::FMTBcd: return checkedMoney(rescale(n, 0, moneyScale(def), def), def);
    case FieldType::Boolean: return std::int64_t(n != 0);
    // For date fields the number is a platform day number, so 36526 is stored as Julian day
    // 2451545.
    case FieldType::Date: return n + DateZeroJulian;
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return (n + DateZeroJulian) * MsPerDay;
    case FieldType::Time: throwIncompatible(def);
    default: return checkedInt(n, def);
    }
}

// Each field type keeps its own part: Date drops the time, Time drops the date, and DateTime joins
// both into one millisecond count. An invalid date becomes NULL for every field type, before
// compatibility is looked at.
Value fromDateTime(const QDateTime &dt, const FieldDef &def)
{
    if (!dt.isValid()) return {};
    switch (def.type) {
    case FieldType::Date: return julianOf(dt.date());
    case FieldType::Time: return msOfDay(dt.time());
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: return julianOf(dt.date()) * MsPerDay + msOfDay(dt.time());
    case FieldType::Float: return toPlatformDouble(julianOf(dt.date()), msOfDay(dt.time()));
    default:
        if (storageOf(def.type) == Storage::String)
            return fitString(dateTimeText(julianOf(dt.date()) * MsPerDay + msOfDay(dt.time())), def);
        throwIncompatible(def);
    }
}

// Accepts Boolean, whole-number, Float and text fields; money, dates and bytes are refused. The
// texts "True" and "False" are among those parseBool reads back.
Value fromBool(bool b, const FieldDef &def)
{
    if (def.type == FieldType::Boolean || TipoInteiro(def.type)) return std::int64_t(b);
    if (def.type == FieldType::Float) return b ? 1.0 : 0.0;
    if (storageOf(def.type) == Storage::String)
        return fitString(b ? QStringLiteral("True") : QStringLiteral("False"), def);
    throwIncompatible(def);
}

// Returns -1, 0 or 1 for numbers, bytes and NULLs; NULL comes before a value and equals another
// NULL. Both values must hold the type that `storage` names, or std::get throws. appendSortKey
// builds byte keys meant to sort in this same order, so a change here has to be matched there.
int compareValues(const Value &a, const Value &b, Storage storage, bool caseInsensitive)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (storage) {
    case Storage::Int: {
        const auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        // Two comparisons replace a subtraction, which could overflow for values far apart.
        return (x > y) - (x < y);
    }
    case Storage::Double: {
        const double x = std::get<double>(a), y = std::get<double>(b);
        return (x > y) - (x < y);
    }
    case Storage::String: return collate(std::get<QString>(a), std::get<QString>(b), caseInsensitive);
    case Storage::Bytes: {
        const int c = std::get<QByteArray>(a).compare(std::get<QByteArray>(b));
        return (c > 0) - (c < 0);
    }
    case Storage::Nested: return 0;
    }
    return 0;
}

}  // namespace q582::detail
