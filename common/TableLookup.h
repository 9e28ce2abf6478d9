// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace velmora {

// The one row of a constant table that matches a key. Tables are looked up by key, never by
// position, so reordering a table cannot change what a caller gets; in a constant
// expression a missing row stops the build.
template <typename Table, typename Matches>
constexpr const auto& RowWhere(const Table& table, Matches matches) {
    for (const auto& row : table) {
        if (matches(row)) return row;
    }
    throw std::logic_error("no table row for this key");
}

}  // namespace velmora
