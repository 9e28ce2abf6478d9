// SPDX-License-Identifier: GPL-3.0-or-later
// A firmware file of arbitrary bytes through everything that reads one as the user opens
// it: the image as Open loads it, the image check, both chunk walks and the chunk chain with
// its CRCs and version lines, what Sw shows, the GUI detection and status lines, the GUI of
// the file taken as a donor, the logo version lines and the logos the view cuts out.
// FirmwareInput.h tells how an input becomes the file.
#include <cstdint>
#include <span>
#include <vector>

#include "brandgui/DonorGui.h"
#include "brandgui/GuiDetection.h"
#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkWalk.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"
#include "fuzz/FirmwareInput.h"
#include "fuzz/Require.h"

namespace {

using namespace velmora;
using fuzz::Require;

void Walks(const firmware::Image& image) {
    for (const firmware::WalkEnd end :
         {firmware::WalkEnd::FollowLength, firmware::WalkEnd::AtLastChunk}) {
        for (const std::uint32_t at : firmware::ChunkWalk(image, end)) {
            Require(at + 16 < image.ImageLength);
        }
    }
    for (const firmware::ChunkEntry& entry : firmware::ChunkChain(image)) {
        Require(entry.crcOk == (entry.computedCrc == entry.header.CRC));
        firmware::ChunkVersionLine(image, entry.offset, " Version = ", "  Date = ");
    }
}

// Sw reads the file's first bytes apart from the image, and a file too short for them is
// refused before any rule is tested. It works on the image cut as SwMessagesOfFile cuts
// its own, here the harness's image, which saves a 2 MiB image per input.
void Sw(firmware::Image& image, std::span<const std::uint8_t> file) {
    if (file.size() < firmware::kFirmwareSignatureSize) return;
    firmware::CutToSwLength(image);
    firmware::SwMessages(image, file.first(firmware::kFirmwareSignatureSize));
}

void Gui(const firmware::Image& image) {
    try {
        brandgui::LayoutForInstall(image);
    } catch (const Error&) {
    }
    brandgui::MarkHolds(image, brandgui::kFtePreviewHideMark);
    for (const firmware::GuiLayoutPlace& place : firmware::kGuiLayouts) {
        firmware::UsesLayout(image, place.layout);
        brandgui::DetectedBrand(image, place.layout);
        Require(brandgui::GuiStatusLine(image, place.layout).find('\0') == std::string::npos);
        try {
            // The file as the donor of a GUI: its chunk's Length and CRC decide. The target
            // is an empty file, so that an accepted donor costs no copy of a whole image.
            static const firmware::Image emptyTarget;
            const std::vector<std::uint8_t> bytes =
                brandgui::ImageWithDonorGui(emptyTarget, image, place.layout);
            Require(bytes.size() > firmware::GuiChunkAt(place.layout));
        } catch (const Error&) {
        }
    }
}

void Logos(const firmware::Image& image) {
    for (const decoder::LogoTarget& target : decoder::kLogoTargets) {
        decoder::LogoVersionLine(image, target);
        try {
            Require(decoder::CutLogo(image, target).size() == target.bytesTaken);
        } catch (const Error&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> file;
    fuzz::FirmwareFileOf({data, size}, file);
    // The window keeps one image for the whole run; each file is loaded over the last one.
    static firmware::Image image;
    try {
        firmware::LoadImageBytes(image, file);
    } catch (const Error&) {
        Require(file.size() > firmware::ImageCapacity);
        return 0;
    }
    image.CurrentFirmwareFile = "fuzzed.bin";
    firmware::ImageCheck(image);
    firmware::HasBootloaderAndMainCode(image);
    firmware::IsMaincodeCS(image);
    Walks(image);
    Gui(image);
    Logos(image);
    Sw(image, file);  // last: it cuts the image
    return 0;
}
