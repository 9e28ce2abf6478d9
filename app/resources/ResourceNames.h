// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "brandgui/GuiKinds.h"

namespace velmora::resources {

// Names of the main window's pictures relative to the resource root ":/velmora/"; the
// picture program writes the same names relative to its output directory.

inline constexpr int kToolbarIconCount = 17;
inline constexpr int kToolbarIconSize = 16;

inline constexpr std::string_view kAnimationFile = "animation.gif";
inline constexpr int kAnimationWidth = 63;
inline constexpr int kAnimationHeight = 27;
inline constexpr int kAnimationFrames = 40;

inline constexpr std::string_view kSkinFile = "skin.qss";

// The program icon is carried at 64 pixels. The desktop's icon theme gets it in each of
// the sizes below, drawn anew for each (InstalledIconFile), and the desktop entry names it
// by kInstalledIconName.
inline constexpr std::string_view kProgramIconFile = "velmora.png";
inline constexpr int kProgramIconSize = 64;
inline constexpr std::string_view kInstalledIconName = "velmora";
inline constexpr std::array<int, 9> kInstalledIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// "icons/icon07.png" for icon index 7.
std::string ToolbarIconFile(int iconIndex);

// "hicolor/48x48/apps/velmora.png" for 48 pixels: the icon theme's own layout, so that the
// folder installs as it is.
std::string InstalledIconFile(int size);

// One JPEG picture of each brand's receiver menu, shown in the GUI pickers.
struct BrandPreview {
    brandgui::Brand brand;  // its name is what the picture's title bar reads
    std::string_view file;
    int width;
    int height;
};

inline constexpr std::array<BrandPreview, 5> kBrandPreviews{{
    {brandgui::Brand::Condor, "previews/preview-condor.jpg", 200, 120},
    {brandgui::Brand::DigiClass, "previews/preview-digiclass.jpg", 200, 119},
    {brandgui::Brand::Fte, "previews/preview-fte.jpg", 200, 119},
    {brandgui::Brand::Starsat, "previews/preview-starsat.jpg", 200, 117},
    {brandgui::Brand::Starnet, "previews/preview-starnet.jpg", 200, 120},
}};

const BrandPreview& PreviewOf(brandgui::Brand brand);

}  // namespace velmora::resources
