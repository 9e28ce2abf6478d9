// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/GuiDetection.h"

#include <algorithm>

#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageCheck.h"

namespace velmora::brandgui {

// Decides whether an image can take a GUI, in which layout, and which brand's GUI it now holds.
// LayoutForInstall picks the layout at the start, and RequireImageOfLayout tests that choice again
// when the file is read for the change. Brand detection runs from MarkHolds through MarksThatHold
// to DetectedBrand and relies on the order of kBrandMarks throughout.
void RequireGuiImage(const firmware::Image& image) {
    const std::string& file = image.CurrentFirmwareFile;
    if (!firmware::ImageCheck(image)) {
        throw Error(file + " is not a firmware image (it lacks bootloader, SMT or maincode)");
    }
    if (firmware::IsMaincodeCS(image)) {
        throw Error(file + " is a maincodeCS image: its GUI layout is not supported");
    }
}

// Asks only that the given layout holds; unlike LayoutForInstall, it accepts an image that uses
// the other layout as well.
void RequireImageOfLayout(const firmware::Image& image, Layout layout) {
    if (firmware::ImageCheck(image) && !firmware::IsMaincodeCS(image) &&
        firmware::UsesLayout(image, layout)) {
        return;
    }
    throw Error(image.CurrentFirmwareFile + " is no longer a firmware image of the " +
                std::string(firmware::LayoutName(layout)) + " GUI layout; nothing was written");
}

Layout LayoutForInstall(const firmware::Image& image) {
    RequireGuiImage(image);
    const std::string& file = image.CurrentFirmwareFile;
    const bool a = firmware::UsesLayout(image, Layout::A0000);
    const bool f = firmware::UsesLayout(image, Layout::F0000);
    // Equal answers mean both layouts or neither, and `a` then tells which message fits. Past this
    // point exactly one holds, so `a` alone settles the result.
    if (a == f) {
        throw Error(file + (a ? " has a GUI chunk at both 0xA0000 and 0xF0000"
                              : " has no GUI chunk at 0xA0000 or 0xF0000"));
    }
    return a ? Layout::A0000 : Layout::F0000;
}

bool MarkHolds(const firmware::Image& image, const BrandMark& mark) {
    return firmware::HasBytes(image, mark.place);
}

std::vector<BrandMark> MarksThatHold(const firmware::Image& image) {
    std::vector<BrandMark> holding;
    // copy_if keeps the table's order, which DetectedBrand needs.
    std::ranges::copy_if(kBrandMarks, std::back_inserter(holding),
                         [&](const BrandMark& mark) { return MarkHolds(image, mark); });
    return holding;
}

std::optional<Brand> DetectedBrand(const firmware::Image& image, Layout layout) {
    std::optional<Brand> brand;
    for (const BrandMark& mark : MarksThatHold(image)) {
        // Overwrites instead of stopping at the first hit: with "VVV" at 0x183 and "D4D" at 0x4078
        // of the 0xA0000 chunk, brand becomes Fte, then Condor, and Condor is returned.
        if (mark.layout == layout) brand = mark.brand;
    }
    return brand;
}

std::string GuiStatusLine(const firmware::Image& image, Layout layout, std::string_view dateLabel) {
    return firmware::ChunkVersionLine(image, firmware::GuiChunkAt(layout),
                                      "ScriptGUI Version = ", dateLabel);
}

}  // namespace velmora::brandgui
