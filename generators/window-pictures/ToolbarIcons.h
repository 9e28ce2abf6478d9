// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace velmora::resources {

// The toolbar icon of the given index (0..15), 16 x 16 pixels with transparency:
// 0 open folder, 3 chip, 6 picture, 8 and 9 photos marked 1 and 2, 10 to 14 disks marked
// 1, 2, 3, F and A, 15 menu window; 1, 2, 4, 5 and 7 are spare glyphs.
QImage DrawToolbarIcon(int iconIndex);

}  // namespace velmora::resources
