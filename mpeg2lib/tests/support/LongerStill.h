// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::mpeg2lib::testing {

// What a window of `window` bytes cuts from the still made longer than that by zero bytes
// before the first slice from its middle on: the slices of the picture's upper part, zero
// bytes, and no end code.
std::vector<std::uint8_t> CutFromALongerStill(std::vector<std::uint8_t> still, std::size_t window);

}  // namespace velmora::mpeg2lib::testing
