#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gui/GuiPackages.h"
#include "logo/ToolchainImage.h"
#include "payloads/ResourceImage.h"
#include "viewer/DecoderLibraryFile.h"

namespace velmora::carried {

// The payloads the program carries, by stored name, with the payload sizes their owners
// fix.
struct CarriedResource {
    std::string_view name;
    std::uint32_t payloadSize;
};

inline constexpr std::array<CarriedResource, 4> kCarriedResources{{
    {"VERSIOND", viewer::kDecoderLibrarySize},
    {"VERSIONH", gui::GuiPackageOf(gui::Layout::A0000).payloadSize},
    {"VERSIONHI", gui::GuiPackageOf(gui::Layout::F0000).payloadSize},
    {"VERSIONHIA", logo::kToolchainImageSize - payloads::kResourcePrefixSize},
}};

}  // namespace velmora::carried
