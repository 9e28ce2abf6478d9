// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "logo/StretchJpeg.h"

namespace velmora::logo {

// A picture as an MPEG-2 still holds it: BT.601 colours in studio range (luma 16 to 235,
// colour differences 16 to 240, as jpeg2yuv hands them to mpeg2enc) and the colour
// differences at half the width and half the height (4:2:0). Rows from the top.
struct YuvFrame {
    FrameSize size;
    std::vector<std::uint8_t> luma;  // size.width x size.height
    std::vector<std::uint8_t> blue;  // Cb, half the width x half the height
    std::vector<std::uint8_t> red;   // Cr, likewise
};

// The peak signal-to-noise ratio, in dB, of a picture whose samples (luma and colour
// differences together) differ from the frame's by `squaredError` in all; infinite for
// none.
double PsnrOf(const YuvFrame& frame, std::uint64_t squaredError);

// The squared differences of two frames of the same size, every sample of every plane.
std::uint64_t SquaredError(const YuvFrame& a, const YuvFrame& b);

}  // namespace velmora::logo
