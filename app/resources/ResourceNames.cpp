// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resources/ResourceNames.h"

#include <algorithm>
#include <cstdio>

#include "common/Error.h"

namespace velmora::resources {

// The range check comes first, so the number printed below has one or two digits: 3 gives
// "icons/icon03.png", and 16 gives 16 characters plus the terminator, well within the buffer.
std::string ToolbarIconFile(int iconIndex) {
    if (iconIndex < 0 || iconIndex >= kToolbarIconCount) {
        throw Error("There is no toolbar icon " + std::to_string(iconIndex));
    }
    char name[32];
    std::snprintf(name, sizeof name, "icons/icon%02d.png", iconIndex);
    return name;
}

std::string InstalledIconFile(int size) {
    const std::string pixels = std::to_string(size);
    return "hicolor/" + pixels + "x" + pixels + "/apps/" + std::string(kInstalledIconName) + ".png";
}

// A linear search over the preview table. The reference points into that constant table, so
// callers may keep it.
const BrandPreview& PreviewOf(brandgui::Brand brand) {
    const auto found = std::find_if(kBrandPreviews.begin(), kBrandPreviews.end(),
                                    [brand](const BrandPreview& p) { return p.brand == brand; });
    if (found == kBrandPreviews.end()) throw Error("No preview picture for this brand");
    return *found;
}

}  // namespace velmora::resources
