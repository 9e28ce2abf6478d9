// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::cli {

// A decoded frame, `height` rows of `width` blue-green-red pixels with the bottom line
// first, encoded as a PNG picture in memory, so that it is written as every other output
// is (WriteOutput). Raises velmora::Error with libpng's reason when it cannot be encoded.
std::vector<std::uint8_t> FramePng(const std::uint8_t* frame, int width, int height);

}  // namespace velmora::cli
