// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logo/YuvFrame.h"

namespace velmora::bench {

// The structural similarity of `decoded` to `reference`, two 4:2:0 frames of the same size
// of at least 16 x 16 pixels: per plane the mean over 8 x 8 windows 4 samples apart (as
// ffmpeg's ssim filter lays them), the planes then weighed by their sample counts (luma 4,
// each colour difference 1). 1 for identical frames. Frames of other sizes or planes throw
// std::invalid_argument.
double Ssim(const logo::YuvFrame& reference, const logo::YuvFrame& decoded);

}  // namespace velmora::bench
