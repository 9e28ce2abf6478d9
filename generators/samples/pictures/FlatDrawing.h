// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// Clip art, 1024 x 768: squares, discs, triangles and stripes in a handful of solid
// colours on a solid background, every edge sharp. Hard edges are what an encoding of
// a drawn logo rings around, and the size makes the logo insertion stretch it.
Canvas DrawFlatDrawing();

}  // namespace velmora::samples
