#pragma once
// Sort keys: one byte string per record whose plain byte order (memcmp) is the order
// of compareValues (texts by collation, NULL first, descending fields reversed). Sorting
// a large table compares these compact keys instead of chasing every value through
// memory, and gives the same order as comparing the values.

#include "platform/dataset/DataStore.h"

#include <string>

namespace q582::detail {

// Appends the key of one value of a field of storage `storage` to `out`.
void appendSortKey(std::string &out, const Value &v, Storage storage, bool caseInsensitive, bool descending);

}  // namespace q582::detail
