#pragma once
// How texts compare in indexes, searches and filters: by letter first, then by accent,
// then by case (lower before upper), the way a Portuguese reader expects a list sorted
// ("água" next to "agua", not after "zebra"). Trailing blanks never count, so the
// blank-padded text of a CHAR column equals the same text without them.

#include <QStringView>

namespace q582::detail {

// <0, 0 or >0. Without regard to case: only letters and accents count.
// Two texts compare equal only when they are the same text (up to trailing blanks,
// and up to case when `caseInsensitive`).
int collate(QStringView a, QStringView b, bool caseInsensitive);

// The weights collate() compares a character by: its letter without accent and in
// lower case, its accent (0: none), and whether it is upper case.
struct CollationWeight {
    char16_t base;
    unsigned char accent;
    bool upper;
};
CollationWeight collationWeight(char16_t c);

// Whether `value` begins with `prefix` (character by character, case per the flag).
bool startsWithText(QStringView value, QStringView prefix, bool caseInsensitive);

}  // namespace q582::detail
