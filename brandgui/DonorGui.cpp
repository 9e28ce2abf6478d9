// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/DonorGui.h"

#include <algorithm>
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

[[noreturn]] void Refuse(const firmware::Image& donor, const std::string& reason) {
    throw Error("Cannot take the GUI of " + donor.CurrentFirmwareFile + ": " + reason);
}

// The bytes the target has for a GUI chunk: the layout's room, and never past the target's
// own next chunk (its GUI chunk's Offset, where it names one).
std::uint32_t TargetRoom(const firmware::Image& target, Layout layout) {
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    const std::uint32_t layoutRoom = firmware::GuiLayoutOf(layout).room;
    const std::uint32_t next = firmware::ReadBE32(target, at + firmware::kChunkOffsetAt);
    return next == 0 ? layoutRoom : std::min(layoutRoom, next);
}

}  // namespace

std::vector<std::uint8_t> ImageWithDonorGui(const firmware::Image& target,
                                            const firmware::Image& donor, Layout layout) {
    if (!firmware::ImageCheck(donor)) Refuse(donor, "it is not a firmware image");
    if (!firmware::UsesLayout(donor, layout)) Refuse(donor, "it has no GUI chunk of this layout");
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    if (!firmware::ChunkCrcMatches(donor, at)) Refuse(donor, "its GUI chunk's CRC does not hold");
    const std::uint64_t chunkSize =
        firmware::ChunkSize(firmware::ReadBE32(donor, at + firmware::kChunkLengthAt));
    const std::uint32_t room = TargetRoom(target, layout);
    if (chunkSize > room) {
        Refuse(donor, "its GUI chunk of " + std::to_string(chunkSize) + " bytes does not fit the " +
                          std::to_string(room) + " bytes there");
    }
    const std::uint32_t written =
        layout == Layout::F0000 ? room : static_cast<std::uint32_t>(chunkSize);

    std::vector<std::uint8_t> bytes(target.ImageBuffer.begin(),
                                    target.ImageBuffer.begin() + target.ImageLength);
    if (bytes.size() < at + written) bytes.resize(at + written, 0);
    const auto chunk = bytes.begin() + at;
    const auto from = donor.ImageBuffer.begin() + at;
    // The target's chain stays its own: its Id and Offset are kept, the donor gives the
    // Length, the CRC and the bytes the CRC covers.
    std::fill(chunk + firmware::kChunkNameAt, chunk + written, std::uint8_t{0});
    std::copy_n(from + firmware::kChunkLengthAt, 4, chunk + firmware::kChunkLengthAt);
    std::copy_n(from + firmware::kChunkCrcAt, 4, chunk + firmware::kChunkCrcAt);
    std::copy(from + firmware::kChunkNameAt, from + static_cast<std::ptrdiff_t>(chunkSize),
              chunk + firmware::kChunkNameAt);
    return bytes;
}

void InstallDonorGui(const std::string& firmwareFile, const firmware::Image& donor, Layout layout,
                     const std::string& outFile) {
    ChangeFile(outFile, [&] {
        const firmware::Image target = firmware::ImageOfFile(firmwareFile);
        RequireImageOfLayout(target, layout);
        return ImageWithDonorGui(target, donor, layout);
    });
}

}  // namespace velmora::brandgui
