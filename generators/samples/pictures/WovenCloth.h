// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// Denim seen close up, 800 x 600: indigo and ecru threads five pixels thick in a twill,
// each thread round and fibrous down to single pixels, the whole cloth washed unevenly.
// Detail this fine is what an encoding has the least room for.
Canvas DrawWovenCloth();

}  // namespace velmora::samples
