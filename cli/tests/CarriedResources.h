// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "brandgui/GuiPackages.h"
#include "decoder/DecoderLibraryFile.h"
#include "logo/ToolchainImage.h"
#include "payloads/ResourceImage.h"

namespace velmora::testing {

// The payloads the programs carry, by the names their owners look them up by, with the
// payload sizes their owners fix.
struct CarriedResource {
    std::string_view name;
    std::uint32_t payloadSize;
};

inline constexpr std::array<CarriedResource, 4> kCarriedResources{{
    {decoder::kDecoderLibraryResource, decoder::kDecoderLibrarySize},
    {brandgui::GuiPackageOf(brandgui::Layout::A0000).resourceName,
     brandgui::GuiPackageOf(brandgui::Layout::A0000).payloadSize},
    {brandgui::GuiPackageOf(brandgui::Layout::F0000).resourceName,
     brandgui::GuiPackageOf(brandgui::Layout::F0000).payloadSize},
    {logo::kToolchainResource, logo::kToolchainImageSize - payloads::kResourcePrefixSize},
}};

// The name a resource is stored under: upper case, as a resource compiler stores names.
inline std::string StoredName(const CarriedResource& resource) {
    std::string stored(resource.name);
    for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stored;
}

}  // namespace velmora::testing
