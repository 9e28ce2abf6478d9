// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/SampleImage.h"

#include <algorithm>
#include <string>

#include "brandgui/GuiPackages.h"
#include "common/Error.h"
#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "generators/samples/CarriedGui.h"
#include "generators/samples/ChunkChainWriter.h"
#include "generators/samples/PseudoCode.h"

namespace velmora::samples {
namespace {

// Chunk ids follow the pattern of the GUI chunk's id: a type byte, its complement, 01 00.
constexpr std::uint32_t kBootloaderId = 0x00FF0100;
constexpr std::uint32_t kMainCodeId = 0x01FE0100;
constexpr std::uint32_t kUserDataId = 0x05FA0100;

constexpr std::size_t kBootloaderSize = 0xB2E4;
constexpr std::size_t kUserDataSize = 0x3000;
constexpr std::string_view kLogoVersion = "1.0.0";
constexpr std::string_view kLogoDate = "2007-07-09";
constexpr std::uint8_t kErasedFlash = 0xFF;

std::vector<std::uint8_t> mainCodePayload(const SampleLayout& layout) {
    // The seed text joins family and chunk, "alpha/maincode" for instance, so the three
    // pseudo-random payloads of a sample differ from each other and a rebuild repeats them.
    std::vector<std::uint8_t> payload =
        PseudoCode(layout.mainCodeSize, std::string(layout.family) + "/maincode");
    const PayloadStamp& stamp = layout.mainCodeStamp;
    // Overwrites bytes in place, so the payload keeps its length. A default stamp holds no bytes
    // and copies nothing. std::copy checks no bounds: stamp.at plus the stamp's length must stay
    // within layout.mainCodeSize.
    std::copy(stamp.bytes.begin(), stamp.bytes.end(), payload.begin() + stamp.at);
    return payload;
}

// The result refers into the caller's map, so it is valid only while stills keeps that entry. A
// logo without a still ends the build with an Error rather than leaving its chunk out of the
// chain.
const std::vector<std::uint8_t>& stillFor(const decoder::LogoTarget& logo,
                                          const EncodedStills& stills) {
    const auto found = stills.find(logo.chunkName);
    if (found == stills.end()) {
        throw Error("No encoded still for the logo chunk \"" + std::string(logo.chunkName) + "\"");
    }
    return found->second;
}

}  // namespace

std::vector<std::uint8_t> BuildSampleImage(const SampleLayout& layout,
                                           const EncodedStills& stills) {
    const std::string family(layout.family);
    std::vector<PlannedChunk> chain;
    chain.push_back({firmware::kBootloaderChunkAt, kBootloaderId, "bootloader",
                     layout.bootloaderVersion, layout.buildDate,
                     PseudoCode(kBootloaderSize, family + "/bootloader")});
    chain.push_back({firmware::kMainCodeChunkAt, kMainCodeId, layout.mainCodeName,
                     layout.mainCodeVersion, layout.buildDate, mainCodePayload(layout)});
    chain.push_back(CarriedGuiChunk(layout.guiLayout, layout.guiBrand));
    // The chain runs in offset order: the radio background lies before the user data of
    // its layout, the boot and radio logos before theirs.
    for (const decoder::LogoTarget& logo : decoder::kLogoTargets) {
        // Stills are looked up only for logos of this GUI layout, so the map may lack those of
        // other layouts.
        if (logo.layout != layout.guiLayout) continue;
        chain.push_back({logo.chunkOffset, logo.chunkId, logo.chunkName, kLogoVersion, kLogoDate,
                         stillFor(logo, stills)});
    }
    chain.push_back({layout.userDataAt, kUserDataId, "userdb", "1.0.0", layout.buildDate,
                     PseudoCode(kUserDataSize, family + "/userdb")});

    // The fill has to come before PlaceChunkChain: the chunks are written over it, and the gaps
    // between them keep the erased value.
    std::vector<std::uint8_t> image(firmware::ImageCapacity, kErasedFlash);
    PlaceChunkChain(image, chain);
    return image;
}

}  // namespace velmora::samples
