#include "platform/dataset/SortKey.h"

#include "platform/dataset/Collation.h"

#include <QChar>

#include <algorithm>
#include <bit>
#include <cstring>

namespace q582::detail {
namespace {

// A 16-bit unit as two bytes, high first: byte order is then unit order.
void put(std::string &out, unsigned unit)
{
    out += char(unit >> 8);
    out += char(unit & 0xFF);
}

// Eight bytes, most significant first, of a number whose unsigned order is the value order.
void appendOrdered(std::string &out, std::uint64_t bits)
{
    for (int shift = 56; shift >= 0; shift -= 8) out += char((bits >> shift) & 0xFF);
}

// The levels of collate(), each ended by a 0 unit so that a shorter text sorts first
// (every weight is stored plus one): letters, accents, case, then the code units.
void appendText(std::string &out, QStringView text, bool caseInsensitive)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    text = text.first(n);
    for (QChar c : text) put(out, std::min<unsigned>(collationWeight(c.unicode()).base, 0xFFFE) + 1);
    put(out, 0);
    // Accents and case fit in one byte each.
    for (QChar c : text) out += char(collationWeight(c.unicode()).accent + 1);
    out += '\0';
    if (!caseInsensitive) {
        for (QChar c : text) out += char(collationWeight(c.unicode()).upper ? 2 : 1);
        out += '\0';
    }
    for (QChar c : text) put(out, std::min<unsigned>((caseInsensitive ? c.toCaseFolded() : c).unicode(), 0xFFFE) + 1);
    put(out, 0);
}

}  // namespace

void appendSortKey(std::string &out, const Value &v, Storage storage, bool caseInsensitive, bool descending)
{
    const std::size_t start = out.size();
    if (isNull(v)) {
        out += '\0';  // NULL before every value
    } else {
        out += '\1';
        switch (storage) {
        case Storage::Int:
            appendOrdered(out, std::uint64_t(std::get<std::int64_t>(v)) ^ (std::uint64_t(1) << 63));
            break;
        case Storage::Double: {
            double d = std::get<double>(v);
            if (d == 0) d = 0;  // -0 equals +0
            const auto bits = std::bit_cast<std::uint64_t>(d);
            appendOrdered(out, (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63));
            break;
        }
        case Storage::String: appendText(out, std::get<QString>(v), caseInsensitive); break;
        case Storage::Bytes:
        case Storage::Nested: break;  // never indexed
        }
    }
    // Reversing every byte reverses the order: each field's key is prefix-free.
    if (descending)
        for (std::size_t i = start; i < out.size(); ++i) out[i] = char(~static_cast<unsigned char>(out[i]));
}

}  // namespace q582::detail
