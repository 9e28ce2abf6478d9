// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/DonorGui.h"

#include <algorithm>
#include <functional>
#include <string>

#include "brandgui/GuiDetection.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {
namespace {

[[noreturn]] void Refuse(const firmware::Image& source, const std::string& reason) {
    throw Error("Cannot take the GUI of " + source.CurrentFirmwareFile + ": " + reason);
}

// The bytes the target has for a GUI chunk: the layout's room, and never past the target's
// own next chunk (its GUI chunk's Offset, where it names one).
std::uint32_t TargetRoom(const firmware::Image& target, Layout layout) {
    // Offset counts from the chunk's own start, so it compares directly with the room: with a room
    // of 0xFFD4, an Offset of 0x10000 leaves 0xFFD4 bytes, while 0x8000 leaves only 0x8000. Zero
    // names no next chunk and must not be taken as a room of nothing.
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    const std::uint32_t layoutRoom = firmware::GuiLayoutOf(layout).room;
    const std::uint32_t next = firmware::ReadBE32(target, at + firmware::kChunkOffsetAt);
    return next == 0 ? layoutRoom : std::min(layoutRoom, next);
}

// Writes `change` of the firmware file to `outFile` as ChangeFile does, the file read within
// the change and required to be an image of the layout still.
void ChangeImageOfLayout(
    const std::string& firmwareFile, Layout layout, const std::string& outFile,
    const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& change) {
    ChangeFile(outFile, [&] {
        const firmware::Image target = firmware::ImageOfFile(firmwareFile);
        RequireImageOfLayout(target, layout);
        return change(target);
    });
}

}  // namespace

std::vector<std::uint8_t> ImageWithGuiChunkOf(const firmware::Image& target,
                                              const firmware::Image& source, Layout layout) {
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    if (!firmware::ChunkCrcMatches(source, at)) Refuse(source, "its GUI chunk's CRC does not hold");
    const std::uint64_t chunkSize =
        firmware::ChunkSize(firmware::ReadBE32(source, at + firmware::kChunkLengthAt));
    const std::uint32_t room = TargetRoom(target, layout);
    if (chunkSize > room) {
        Refuse(source, "its GUI chunk of " + std::to_string(chunkSize) +
                           " bytes does not fit the " + std::to_string(room) + " bytes there");
    }
    const std::uint32_t written =
        layout == Layout::F0000 ? room : static_cast<std::uint32_t>(chunkSize);

    std::vector<std::uint8_t> bytes(target.ImageBuffer.begin(),
                                    target.ImageBuffer.begin() + target.ImageLength);
    if (bytes.size() < at + written) bytes.resize(at + written, 0);
    const auto chunk = bytes.begin() + at;
    const auto from = source.ImageBuffer.begin() + at;
    // The target's chain stays its own: its Id and Offset are kept, the source gives the
    // Length, the CRC and the bytes the CRC covers.
    std::fill(chunk + firmware::kChunkNameAt, chunk + written, std::uint8_t{0});
    std::copy_n(from + firmware::kChunkLengthAt, 4, chunk + firmware::kChunkLengthAt);
    std::copy_n(from + firmware::kChunkCrcAt, 4, chunk + firmware::kChunkCrcAt);
    std::copy(from + firmware::kChunkNameAt, from + static_cast<std::ptrdiff_t>(chunkSize),
              chunk + firmware::kChunkNameAt);
    return bytes;
}

std::vector<std::uint8_t> ImageWithDonorGui(const firmware::Image& target,
                                            const firmware::Image& donor, Layout layout) {
    if (!firmware::ImageCheck(donor)) Refuse(donor, "it is not a firmware image");
    if (!firmware::UsesLayout(donor, layout)) Refuse(donor, "it has no GUI chunk of this layout");
    return ImageWithGuiChunkOf(target, donor, layout);
}

void InstallDonorGui(const std::string& firmwareFile, const firmware::Image& donor, Layout layout,
                     const std::string& outFile) {
    ChangeImageOfLayout(firmwareFile, layout, outFile, [&](const firmware::Image& target) {
        return ImageWithDonorGui(target, donor, layout);
    });
}

void InstallGuiChunkOf(const std::string& firmwareFile, const firmware::Image& source,
                       Layout layout, const std::string& outFile) {
    ChangeImageOfLayout(firmwareFile, layout, outFile, [&](const firmware::Image& target) {
        return ImageWithGuiChunkOf(target, source, layout);
    });
}

}  // namespace velmora::brandgui
