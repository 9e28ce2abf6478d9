// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "logo/tests/support/TestJpeg.h"

namespace velmora::logo::testing {

// A width x height 8-bit RGB picture whose pixel (x, y) is paint(x, y), as a PNG file written
// by libpng: lossless, so a test knows every pixel's colour exactly. A failure of libpng
// throws std::runtime_error.
std::vector<std::uint8_t> EncodeTestPng(int width, int height,
                                        const std::function<Colour(int, int)>& paint);

}  // namespace velmora::logo::testing
