// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// A start-up screen, 1280 x 720: lines of block letters in four sizes over a smooth
// gradient of three colours, with one-pixel rules and a progress bar. Small letters and
// thin lines are what a stretch and an encoding blur first.
Canvas DrawCaptionPicture();

}  // namespace velmora::samples
