/*
 * Builds a copy of a target firmware image whose GUI chunk is replaced by that of a donor image.
 * The donor is checked step by step, as an image, for the layout, for the chunk's CRC and for its
 * size, and each failure leaves through one throwing helper before any byte is copied. Neither
 * input image is changed.
 */
#include "gui/DonorGui.h"

#include <algorithm>
#include <string>

#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageCheck.h"
#include "gui/GuiDetection.h"
#include "gui/GuiLayouts.h"

namespace velmora::gui {
namespace {

[[noreturn]] void Refuse(const firmware::Image& donor, const std::string& reason) {
    throw Error("Cannot take the GUI of " + donor.CurrentFirmwareFile + ": " + reason);
}

// The byte count the donor's chunk takes in the target: the chunk alone, or the whole
// room of the 0xF0000 layout.
std::uint32_t WrittenSize(const firmware::Image& donor, Layout layout) {
    const std::uint32_t at = GuiChunkAt(layout);
    // Widened before the addition: in 32 bits a stored length of 0xFFFFFFFF plus 16 would wrap to
    // 15 and pass the room check.
    const std::uint64_t chunkSize =
        std::uint64_t{firmware::ReadBE32(donor, at + firmware::kChunkLengthAt)} + 16;
    const std::uint64_t room = layout == Layout::F0000 ? kF0000GuiRoom : kA0000GuiEnd - at;
    if (chunkSize > room) {
        Refuse(donor, "its GUI chunk of " + std::to_string(chunkSize) + " bytes does not fit the " +
                          std::to_string(room) + " bytes there");
    }
    return layout == Layout::F0000 ? kF0000GuiRoom : static_cast<std::uint32_t>(chunkSize);
}

}  // namespace

std::vector<std::uint8_t> WithDonorGui(const firmware::Image& target, const firmware::Image& donor,
                                       Layout layout) {
    if (!firmware::ImageCheck(donor)) Refuse(donor, "it is not a firmware image");
    if (!LayoutHolds(donor, layout)) Refuse(donor, "it has no GUI chunk of this layout");
    const std::uint32_t at = GuiChunkAt(layout);
    if (!firmware::ChunkCrcMatches(donor, at)) Refuse(donor, "its GUI chunk's CRC does not hold");
    const std::uint32_t written = WrittenSize(donor, layout);
    // The sum cannot wrap here, because WrittenSize has refused any chunk larger than the room.
    const std::uint32_t chunkSize = firmware::ReadBE32(donor, at + firmware::kChunkLengthAt) + 16;

    std::vector<std::uint8_t> bytes(target.ImageBuffer.begin(),
                                    target.ImageBuffer.begin() + target.ImageLength);
    if (bytes.size() < at + written) bytes.resize(at + written, 0);
    // Taken after the resize, which may move the bytes and invalidate earlier iterators.
    const auto room = bytes.begin() + at;
    // In the 0xF0000 layout this clears what a shorter donor chunk would leave of the old GUI; in
    // the 0xA0000 layout only the chunk's own bytes are touched.
    std::fill(room, room + written, std::uint8_t{0});
    std::copy_n(donor.ImageBuffer.begin() + at, chunkSize, room);
    return bytes;
}

}  // namespace velmora::gui
