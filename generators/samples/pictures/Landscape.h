// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// A picture with the detail of a photograph rather than of a logo: a sky with clouds,
// mountains, a wooded hillside and a meadow, every surface textured with fractal noise down
// to single pixels, and the grain of a camera's sensor. Logos are rarely so busy; it shows
// how much of a picture an encoding keeps. The same picture on every run.
Canvas DrawLandscape();

}  // namespace velmora::samples
