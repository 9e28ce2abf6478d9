#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gui/GuiKinds.h"

namespace velmora::resources {

// Names of the main window's pictures relative to the resource root ":/velmora/"; the
// picture program writes the same names relative to its output directory.

inline constexpr int kToolbarIconCount = 16;
inline constexpr int kToolbarIconSize = 16;

inline constexpr std::string_view kAnimationFile = "animation.gif";
inline constexpr int kAnimationWidth = 63;
inline constexpr int kAnimationHeight = 27;
inline constexpr int kAnimationFrames = 40;

inline constexpr std::string_view kSkinFile = "skin.qss";

// The program icon is carried at 64 pixels; the 256-pixel one is only installed.
inline constexpr std::string_view kProgramIconFile = "velmora.png";
inline constexpr int kProgramIconSize = 64;
inline constexpr std::string_view kLargeProgramIconFile = "velmora-256.png";
inline constexpr int kLargeProgramIconSize = 256;

// "icons/icon07.png" for icon index 7.
std::string ToolbarIconFile(int iconIndex);

// One JPEG picture of each brand's receiver menu, shown in the GUI pickers.
struct BrandPreview {
    gui::Brand brand;  // its name is what the picture's title bar reads
    std::string_view file;
    int width;
    int height;
};

inline constexpr std::array<BrandPreview, 5> kBrandPreviews{{
    {gui::Brand::Condor, "previews/preview-condor.jpg", 200, 120},
    {gui::Brand::DigiClass, "previews/preview-digiclass.jpg", 200, 119},
    {gui::Brand::Fte, "previews/preview-fte.jpg", 200, 119},
    {gui::Brand::Starsat, "previews/preview-starsat.jpg", 200, 117},
    {gui::Brand::Starnet, "previews/preview-starnet.jpg", 200, 120},
}};

const BrandPreview& PreviewOf(gui::Brand brand);

}  // namespace velmora::resources
