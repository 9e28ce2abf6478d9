// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// The quality the logo insertion writes its scaled pictures with, so that the samples'
// stills come out of the encoder as a user's logo would.
inline constexpr int kLogoJpegQuality = 90;

// The canvas as a baseline colour JPEG; a libjpeg failure raises velmora::Error.
std::vector<std::uint8_t> EncodeBaselineJpeg(const Canvas& canvas, int quality);

}  // namespace velmora::samples
