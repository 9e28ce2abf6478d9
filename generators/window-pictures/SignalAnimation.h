// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generators/window-pictures/GifEncoder.h"

namespace velmora::resources {

// The toolbar's animated picture, 63 x 27 pixels and 40 frames: a satellite sends signal
// waves down to a receiving dish whose lamp lights as each wave arrives; the last frame
// leads back into the first, so the loop has no seam.
GifAnimation DrawSignalAnimation();

}  // namespace velmora::resources
