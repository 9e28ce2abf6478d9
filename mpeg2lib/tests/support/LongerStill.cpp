// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/LongerStill.h"

#include <stdexcept>

namespace velmora::mpeg2lib::testing {
namespace {

// Slice start codes run from 00 00 01 01 to 00 00 01 AF.
bool SliceStartsAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return at + 3 < bytes.size() && bytes[at] == 0x00 && bytes[at + 1] == 0x00 &&
           bytes[at + 2] == 0x01 && bytes[at + 3] >= 0x01 && bytes[at + 3] <= 0xAF;
}

}  // namespace

std::vector<std::uint8_t> CutFromALongerStill(std::vector<std::uint8_t> still, std::size_t window) {
    for (std::size_t at = still.size() / 2; at < still.size(); ++at) {
        if (!SliceStartsAt(still, at)) continue;
        if (at >= window) break;
        // Zero bytes before a start code are stuffing: the picture stays the same.
        still.insert(still.begin() + static_cast<std::ptrdiff_t>(at), window, 0x00);
        still.resize(window);
        return still;
    }
    throw std::invalid_argument("the still has no slice from its middle on inside the window");
}

}  // namespace velmora::mpeg2lib::testing
