// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace velmora::app {

// Where the logo view and the previews of chosen pictures stand in the window. A chosen
// picture is stretched to exactly this box's size.
inline constexpr QRect kLogoPictureBox{16, 56, 401, 226};

}  // namespace velmora::app
