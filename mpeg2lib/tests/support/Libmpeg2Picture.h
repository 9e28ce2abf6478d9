// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::mpeg2lib::testing {

// The first picture of a stream as libmpeg2 itself decodes it and its 24-bit converter
// turns it into blue-green-red pixels, rows laid out as the library delivers them (the
// bottom line first): what the library's frames are held to. Empty when libmpeg2 shows no
// picture for the stream.
std::vector<std::uint8_t> Libmpeg2Picture(std::span<const std::uint8_t> stream);

}  // namespace velmora::mpeg2lib::testing
