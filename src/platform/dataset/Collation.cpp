/*
 * Orders two texts by weights looked up for each UTF-16 unit. The weights of the first 256 codes
 * come from a table built on first use, a few more from a switch, and the rest from Qt's own lower
 * case. The comparison drops trailing blanks, skips the shared start and then makes separate
 * passes over the remainder, so a later pass runs only when the earlier ones found no difference.
 * The prefix test stands apart and uses none of these weights.
 */
#include "platform/dataset/Collation.h"

#include <QChar>

#include <array>
#include <cstdint>
#include <cstring>

namespace q582::detail {
namespace {

// Accented Latin-1 letters from U+00C0: base letter and accent number.
//   1 grave, 2 acute, 3 circumflex, 4 tilde, 5 diaeresis, 6 ring, 7 cedilla, 8 stroke
constexpr char Latin1Base[] = "aaaaaaaceeeeiiii" "dnooooo*ouuuuyts"
                              "aaaaaaaceeeeiiii" "dnooooo/ouuuuyty";
constexpr unsigned char Latin1Accent[] = {1, 2, 3, 4, 5, 6, 0, 7, 1, 2, 3, 5, 1, 2, 3, 5,
                                          0, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 0, 0,
                                          1, 2, 3, 4, 5, 6, 0, 7, 1, 2, 3, 5, 1, 2, 3, 5,
                                          0, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 0, 5};

std::array<CollationWeight, 256> makeTable()
{
    std::array<CollationWeight, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        t[std::size_t(c)] = {ch.toLower().unicode(), 0, ch.isUpper()};
    }
    for (int c = 0xC0; c <= 0xFF; ++c) {
        const char b = Latin1Base[c - 0xC0];
        if (b == '*' || b == '/' || (c >= 0xDE && c <= 0xDF) || c == 0xFE || c == 0xC6 || c == 0xE6)
            continue;  // signs, thorn, sharp s and ae keep their own place
        // The case flag from the first loop stays: U+00C1 ends as base 'a', accent 2, upper true.
        t[std::size_t(c)].base = char16_t(b);
        t[std::size_t(c)].accent = Latin1Accent[c - 0xC0];
    }
    return t;
}

const std::array<CollationWeight, 256> &table()
{
    static const std::array<CollationWeight, 256> t = makeTable();
    return t;
}

qsizetype trimmedLength(QStringView s)
{
    // Only U+0020 is dropped, so a text of blanks alone has length 0 and equals an empty one.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return n;
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

CollationWeight collationWeight(char16_t c)
{
    if (c < 256) return table()[c];
    switch (c) {  // the Windows-1252 letters outside Latin-1
    case 0x0160: return {u's', 9, true};
    case 0x0161: return {u's', 9, false};
    case 0x017D: return {u'z', 9, true};
    case 0x017E: return {u'z', 9, false};
    case 0x0178: return {u'y', 5, true};
    default: {
        const QChar ch(c);
        return {ch.toLower().unicode(), 0, ch.isUpper()};
    }
    }
}

int collate(QStringView a, QStringView b, bool caseInsensitive)
{
    const qsizetype na = trimmedLength(a), nb = trimmedLength(b);
    const qsizetype n = std::min(na, nb);
    // Skip the common start four characters at a time (sorted texts share long starts).
    qsizetype same = 0;
    // Eight bytes are four UTF-16 units, and the bound keeps both reads inside the trimmed texts.
    // A block that differs is left for the next loop, which finds the exact unit.
    for (std::uint64_t x, y; same + 4 <= n; same += 4) {
        std::memcpy(&x, a.data() + same, 8);
        std::memcpy(&y, b.data() + same, 8);
        if (x != y) break;
    }
    while (same < n && a[same] == b[same]) ++same;
    if (same == n && na == nb) return 0;  // the same text
    // Letters first.
    for (qsizetype i = same; i < n; ++i) {
        const char16_t ca = a[i].unicode(), cb = b[i].unicode();
        if (ca == cb) continue;
        const CollationWeight wa = collationWeight(ca), wb = collationWeight(cb);
        if (wa.base != wb.base) return wa.base < wb.base ? -1 : 1;
    }
    // Length decides before accents: "água" sorts before "aguas" because its four letters match
    // and it is shorter.
    if (na != nb) return na < nb ? -1 : 1;
    // Then accents, then case.
    for (qsizetype i = same; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const CollationWeight wa = collationWeight(a[i].unicode()), wb = collationWeight(b[i].unicode());
        if (wa.accent != wb.accent) return wa.accent < wb.accent ? -1 : 1;
    }
    // This can still be nonzero: U+00F0 and 'd' share base 'd' and accent 0, yet differ when case
    // is ignored.
    if (caseInsensitive)
        return sign(a.first(na).compare(b.first(nb), Qt::CaseInsensitive));
    for (qsizetype i = same; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const CollationWeight wa = collationWeight(a[i].unicode()), wb = collationWeight(b[i].unicode());
        // The first case difference decides, so "aB" sorts before "Ab".
        if (wa.upper != wb.upper) return wa.upper ? 1 : -1;
    }
    // Same weights, different characters (letters outside the tables): code order.
    return sign(a.first(na).compare(b.first(nb), Qt::CaseSensitive));
}

bool startsWithText(QStringView value, QStringView prefix, bool caseInsensitive)
{
    // Unlike in collate(), trailing blanks count here: "ab" does not begin with "ab ".
    return value.startsWith(prefix, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

}  // namespace q582::detail
