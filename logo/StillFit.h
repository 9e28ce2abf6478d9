// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "logo/StillEncoder.h"

namespace velmora::logo {

// The sharpest still of the frame that fits a logo's window: encoded at the finest
// quantiser scale whose still holds at most `limit` bytes. A coarser scale never gives a
// larger still, so the scale is found by halving the range, five encodings at most. Raises
// WrongSizeImage with the size of the coarsest scale's still when even that is larger.
EncodedStill FitStill(const YuvFrame& frame, std::uint32_t limit);

}  // namespace velmora::logo
