// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowFont.h"

#include "app/window/QtText.h"

namespace velmora::app {

QFont MakeFont(const FontLook& look) {
    QFont font(ToQString(look.family));
    // Sized in pixels, not points, so text keeps its proportion to the controls' fixed pixel boxes
    // at any font DPI.
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    return font;
}

}  // namespace velmora::app
