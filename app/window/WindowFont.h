// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <string_view>

namespace velmora::app {

struct FontLook {
    std::string_view family;
    int pixelSize;
    bool bold = false;
    bool underline = false;
};

// The window's fonts are asked for by name; where the system lacks one, its font
// matching picks the closest it has.
inline constexpr FontLook kWindowFont{"MS Sans Serif", 11};
inline constexpr FontLook kPanelFont{"Comic Sans MS", 11, true};
// The chunk table's: a pixel smaller, so that its nine columns fit beside each other.
inline constexpr FontLook kTableFont{"MS Sans Serif", 10};

QFont MakeFont(const FontLook& look);

}  // namespace velmora::app
