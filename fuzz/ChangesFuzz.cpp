// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two changes, a carried GUI installed and a logo's picture inserted, on
// arbitrary firmware images, with what each promises checked: refused, or only the bytes of
// that chunk's room (the GUI's room, the logo's window) and its header change, and an
// inserted logo's chunk holds its CRC whenever its Length is the picture's.
// An input is two knob bytes (which carried GUI, which logo), two bytes of the picture's
// size, big-endian, then a firmware input as FirmwareInput.h reads it.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "fuzz/FirmwareInput.h"
#include "fuzz/Require.h"
#include "gui/GuiInstall.h"
#include "gui/GuiPackages.h"
#include "logo/LogoInsert.h"
#include "payloads/EmbeddedResources.h"
#include "viewer/LogoTargets.h"

namespace {

using namespace velmora;
using fuzz::Require;

constexpr std::size_t kKnobBytes = 4;

// Every byte of `after` equals `before`'s (a byte `before` lacks counts as changed) but for
// those `changeable` allows.
template <typename Allowed>
void RequireOnlyChanged(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                        Allowed changeable) {
    Require(after.size() >= before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (changeable(i)) continue;
        Require(i < before.size() && after[i] == before[i]);
    }
}

void CheckGuiInstall(const firmware::Image& image, std::uint8_t knob) {
    const gui::GuiChunk& slot = gui::kGuiChunks[knob % gui::kGuiChunks.size()];
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = gui::ImageWithGuiInstalled(image, package, slot);
    } catch (const Error&) {
        return;
    }
    const std::uint64_t at = firmware::GuiChunkAt(slot.layout);
    const std::uint64_t room = firmware::GuiLayoutOf(slot.layout).room;
    RequireOnlyChanged(std::span(image.ImageBuffer).first(image.ImageLength), bytes,
                       [&](std::uint64_t i) { return i >= at && i < at + room; });
}

void CheckLogoInsertion(const firmware::Image& image, std::uint8_t knob,
                        std::uint32_t pictureSize) {
    const viewer::LogoTarget& target = viewer::kLogoTargets[knob % viewer::kLogoTargets.size()];
    std::vector<std::uint8_t> picture(pictureSize);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i);
    const std::span<const std::uint8_t> before =
        std::span(image.ImageBuffer).first(image.ImageLength);
    std::vector<std::uint8_t> bytes;
    try {
        const std::uint32_t crc = firmware::CrcOf(logo::StagingBytes(before, target, picture));
        bytes = logo::WithLogoInserted({before.begin(), before.end()}, target, picture, crc);
    } catch (const Error&) {
        return;
    }
    const std::uint64_t header = target.chunkOffset;
    RequireOnlyChanged(before, bytes, [&](std::uint64_t i) {
        const bool window =
            i >= target.payloadPosition && i < target.payloadPosition + target.bytesTaken;
        const bool length =
            i >= header + firmware::kChunkLengthAt + 2 && i < header + firmware::kChunkLengthAt + 4;
        const bool crc =
            i >= header + firmware::kChunkCrcAt && i < header + firmware::kChunkCrcAt + 4;
        return window || length || crc;
    });
    static firmware::Image inserted;
    firmware::LoadImageBytes(inserted, bytes);
    if (firmware::ReadBE32(inserted, header + firmware::kChunkLengthAt) ==
        firmware::kChunkCoveredHeaderSize + picture.size()) {
        Require(firmware::ChunkCrcMatches(inserted, static_cast<std::uint32_t>(header)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (input.size() < kKnobBytes) return 0;
    static std::vector<std::uint8_t> file;
    fuzz::FirmwareFileOf(input.subspan(kKnobBytes), file);
    static firmware::Image image;
    try {
        firmware::LoadImageBytes(image, file);
    } catch (const Error&) {
        return 0;
    }
    CheckGuiInstall(image, input[0]);
    CheckLogoInsertion(image, input[1], std::uint32_t{input[2]} << 8 | input[3]);
    return 0;
}
