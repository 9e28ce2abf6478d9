// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "firmware/ChunkChain.h"

namespace velmora::firmware {

// The chunk listing's columns, as velmora-cli chunks and the window's chunk table head them.
inline constexpr std::array<std::string_view, 9> kChunkListingColumns{
    "OFFSET", "ID", "LENGTH", "NEXT", "CRC", "OK", "NAME", "VERSION", "DATE"};

using ChunkListingRow = std::array<std::string, kChunkListingColumns.size()>;

// A chunk as the listing shows it: offsets, Id and CRC in hexadecimal, its Length in
// decimal, "ok" or "BAD" for its CRC, and its texts with every byte outside printable ASCII
// escaped (common/TextEscape.h).
ChunkListingRow ChunkListingRowOf(const ChunkEntry& entry);

// One cell of that row, column `column` of kChunkListingColumns: a view that shows a long
// chain formats only the cells on screen. A column past the last raises velmora::Error.
std::string ChunkListingCell(const ChunkEntry& entry, std::size_t column);

}  // namespace velmora::firmware
