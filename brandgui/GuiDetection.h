// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brandgui/BrandMarks.h"
#include "brandgui/GuiKinds.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// Refuses, with velmora::Error, an image the GUI commands do not work on: one that is no
// firmware image, and a maincodeCS image (its GUI layout is not supported: the window
// shows "Coming soon...").
void RequireGuiImage(const firmware::Image& image);

// The layout a GUI is installed into: refused with velmora::Error when the image is no
// firmware image, is a maincodeCS image (its layout is not supported), or neither or both layouts
// hold.
Layout LayoutForInstall(const firmware::Image& image);

// Refuses, with velmora::Error ending "; nothing was written", an image that a change made
// for the layout no longer fits, because its file was changed since it was looked at: one
// that is no firmware image the GUI commands work on, or does not use that layout.
void RequireImageOfLayout(const firmware::Image& image, Layout layout);

// Whether the mark's three bytes lie where the mark says, in its layout's GUI chunk.
bool MarkHolds(const firmware::Image& image, const BrandMark& mark);

// The brand marks of both layouts that hold, in the order the detection tests them.
std::vector<BrandMark> MarksThatHold(const firmware::Image& image);

// The brand the detection leaves selected in the layout's brand panel: the brand of the
// last mark of that layout that holds (selecting a brand deselects the others); none when
// no mark of the layout holds.
std::optional<Brand> DetectedBrand(const firmware::Image& image, Layout layout);

// "ScriptGUI Version = " + the first five Version bytes + "  CRC = " + the CRC as eight
// upper-case hex digits + the date label + the first eleven Date bytes of the layout's GUI
// chunk, shown up to its first zero byte. Gui writes "  date = "; an installation writes
// the label of the GUI it installed.
std::string GuiStatusLine(const firmware::Image& image, Layout layout,
                          std::string_view dateLabel = "  date = ");

}  // namespace velmora::brandgui
