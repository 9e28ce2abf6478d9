// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two changes, a carried GUI installed and a logo's picture inserted, on
// arbitrary firmware images, with what each promises checked: refused, or only the bytes of
// that chunk's room (the GUI's room, the logo's window) and its header change, and an
// inserted logo's chunk holds its CRC whenever its Length is the picture's.
// An input is two knob bytes (which carried GUI, which logo), two bytes of the picture's
// size, big-endian, then a firmware input as FirmwareInput.h reads it.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "brandgui/GuiInstall.h"
#include "brandgui/GuiPackages.h"
#include "common/Error.h"
#include "decoder/LogoTargets.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "fuzz/FirmwareInput.h"
#include "fuzz/Require.h"
#include "logo/LogoInsert.h"
#include "payloads/EmbeddedResources.h"

namespace {

using namespace velmora;
using fuzz::Require;

constexpr std::size_t kKnobBytes = 4;

// A stretch of the file a change may write: [begin, end).
struct Stretch {
    std::uint64_t begin;
    std::uint64_t end;
};

// Every byte of `after` equals `before`'s but in the stretches `changeable` (in order, apart)
// and past the end of `before`; compared a stretch at a time, so that a 2 MiB image costs
// little.
void RequireOnlyChanged(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                        std::initializer_list<Stretch> changeable) {
    Require(after.size() >= before.size());
    std::uint64_t from = 0;
    const auto keptUpTo = [&](std::uint64_t to) {
        to = std::min<std::uint64_t>(to, before.size());
        if (from < to) {
            Require(std::ranges::equal(before.subspan(from, to - from),
                                       after.subspan(from, to - from)));
        }
    };
    for (const Stretch& stretch : changeable) {
        keptUpTo(stretch.begin);
        from = std::max(from, stretch.end);
    }
    keptUpTo(before.size());
}

void CheckGuiInstall(const firmware::Image& image, std::uint8_t knob) {
    const brandgui::GuiChunk& slot = brandgui::kGuiChunks[knob % brandgui::kGuiChunks.size()];
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = brandgui::ImageWithGuiInstalled(image, package, slot);
    } catch (const Error&) {
        return;
    }
    const std::uint64_t at = firmware::GuiChunkAt(slot.layout);
    const std::uint64_t room = firmware::GuiLayoutOf(slot.layout).room;
    RequireOnlyChanged(std::span(image.ImageBuffer).first(image.ImageLength), bytes,
                       {{at, at + room}});
}

void CheckLogoInsertion(const firmware::Image& image, std::uint8_t knob,
                        std::uint32_t pictureSize) {
    const decoder::LogoTarget& target = decoder::kLogoTargets[knob % decoder::kLogoTargets.size()];
    std::vector<std::uint8_t> picture(pictureSize);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i);
    const std::span<const std::uint8_t> before =
        std::span(image.ImageBuffer).first(image.ImageLength);
    std::vector<std::uint8_t> bytes;
    try {
        const std::uint32_t crc = firmware::CrcOf(logo::StagingBytes(before, target, picture));
        bytes = logo::BytesWithLogoInserted({before.begin(), before.end()}, target, picture, crc);
    } catch (const Error&) {
        return;
    }
    const std::uint64_t header = target.chunkOffset;
    const std::uint64_t lengthLow = header + firmware::kChunkLengthAt + 2;
    const std::uint64_t crcAt = header + firmware::kChunkCrcAt;
    RequireOnlyChanged(before, bytes,
                       {{lengthLow, lengthLow + 2},
                        {crcAt, crcAt + 4},
                        {target.payloadPosition, target.payloadPosition + target.bytesTaken}});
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
