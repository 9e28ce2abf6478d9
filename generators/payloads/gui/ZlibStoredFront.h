// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::payloads {

// Stream offset of the first data byte: the zlib header (78 01) and the stored block's
// header (one byte of block type, then LEN and NLEN).
inline constexpr std::size_t kStoredDataAt = 7;

// A zlib stream (RFC 1950) whose first storedCount data bytes sit verbatim in a non-final
// stored deflate block, so that they can be read and changed in place inside the stream;
// the rest of the data follows compressed, then the Adler-32 of all of it.
std::vector<std::uint8_t> ZlibStoredFront(std::span<const std::uint8_t> data,
                                          std::size_t storedCount);

}  // namespace velmora::payloads
