// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/LibraryGui.h"

#include <algorithm>

#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInflate.h"
#include "common/ByteOrder.h"
#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "common/Sha256.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {
namespace {

// GUI data inflating to more than this is no receiver's menu (the flash holds 2 MiB), and
// the limit keeps a stream made to inflate without end from taking the memory.
constexpr std::size_t kLargestGuiData = 16 * 1024 * 1024;

}  // namespace

firmware::Image ImageOfGuiChunk(std::span<const std::uint8_t> chunk, Layout layout,
                                const std::string& name) {
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    std::vector<std::uint8_t> bytes(at + chunk.size(), 0);
    std::copy(chunk.begin(), chunk.end(), bytes.begin() + at);
    return firmware::ImageOfBytes(bytes, name);
}

Brand BrandOfGuiChunk(std::span<const std::uint8_t> chunk, Layout layout,
                      const std::string& refusal) {
    const auto refuse = [&refusal](const std::string& reason) { throw Error(refusal + reason); };
    const std::uint32_t room = firmware::GuiLayoutOf(layout).room;
    if (chunk.size() < firmware::kChunkHeaderSize) refuse("its GUI chunk is cut within its header");
    const std::uint64_t size = firmware::ChunkSize(ReadBigEndian(chunk, firmware::kChunkLengthAt));
    if (size > room) {
        refuse("its GUI chunk of " + std::to_string(size) + " bytes does not fit the layout's " +
               std::to_string(room) + " bytes");
    }
    if (size != chunk.size()) refuse("its GUI chunk is not as long as its Length tells");
    if (firmware::CrcOf(chunk.subspan(firmware::kChunkNameAt)) !=
        ReadBigEndian(chunk, firmware::kChunkCrcAt)) {
        refuse("its GUI chunk's CRC does not hold");
    }
    if (layout == Layout::F0000 &&
        !InflatedWhole(chunk.subspan(firmware::kChunkHeaderSize), kLargestGuiData)) {
        refuse(
            "its GUI data does not inflate: it is not one zlib stream ending at the chunk's end");
    }
    const std::optional<Brand> brand = DetectedBrand(ImageOfGuiChunk(chunk, layout, {}), layout);
    if (!brand) refuse("its GUI carries no brand mark Velmora knows");
    return *brand;
}

LibraryGui LibraryGuiOfDump(const firmware::Image& dump) {
    const std::string refusal = "Cannot import the GUI of " + dump.CurrentFirmwareFile + ": ";
    const Layout layout = LayoutForInstall(dump);
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    const std::uint64_t end =
        firmware::ChunkEnd(at, firmware::ReadBE32(dump, at + firmware::kChunkLengthAt));
    if (end > dump.ImageLength) throw Error(refusal + "its GUI chunk runs past the dump's end");
    const std::span<const std::uint8_t> bytes(dump.ImageBuffer);
    const std::span<const std::uint8_t> chunk = bytes.subspan(at, end - at);
    LibraryGui gui{BrandOfGuiChunk(chunk, layout, refusal),
                   layout,
                   FileNameOf(dump.CurrentFirmwareFile),
                   Sha256Hex(Sha256(bytes.first(dump.ImageLength))),
                   GuiStatusLine(dump, layout),
                   {chunk.begin(), chunk.end()}};
    return gui;
}

}  // namespace velmora::brandgui
