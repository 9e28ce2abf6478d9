// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace velmora::resources {

// The program's icon, `size` pixels square: a receiving dish catching signal waves on a
// steel-blue tile.
QImage DrawProgramIcon(int size);

}  // namespace velmora::resources
