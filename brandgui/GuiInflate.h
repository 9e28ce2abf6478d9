// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora::brandgui {

// The data of a GUI chunk of the 0xF0000 layout: the bytes must be one zlib stream (its
// Adler-32 checked by zlib) ending exactly at their end, inflating to at most `maxSize`
// bytes; nothing for anything else, so that a damaged or cut stream is never taken for
// GUI data.
std::optional<std::vector<std::uint8_t>> InflatedWhole(std::span<const std::uint8_t> stream,
                                                       std::size_t maxSize);

}  // namespace velmora::brandgui
