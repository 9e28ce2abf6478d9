// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/GuiInstall.h"

#include <algorithm>

#include "brandgui/GuiDetection.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {

std::vector<std::uint8_t> BytesWithGuiInstalled(std::span<const std::uint8_t> firmware,
                                                std::span<const std::uint8_t> package,
                                                const GuiChunk& slot) {
    const std::uint64_t slotEnd = std::uint64_t{slot.slotOffset} + slot.byteCount;
    if (package.size() < slotEnd) {
        throw Error("The GUI package holds " + std::to_string(package.size()) +
                    " bytes, too few for the " + std::string(NameOf(slot.brand)) + " GUI (" +
                    std::to_string(slot.byteCount) + " bytes from byte " +
                    std::to_string(slot.slotOffset) + "); the firmware file is unchanged");
    }
    const std::size_t at = firmware::GuiChunkAt(slot.layout);
    std::vector<std::uint8_t> bytes(firmware.begin(), firmware.end());
    if (bytes.size() < at + slot.byteCount) bytes.resize(at + slot.byteCount, 0);
    std::copy_n(package.begin() + slot.slotOffset, slot.byteCount, bytes.begin() + at);
    return bytes;
}

std::string CarriedStatusLine(std::span<const std::uint8_t> package, const GuiChunk& slot) {
    const firmware::Image installed =
        firmware::ImageOfBytes(BytesWithGuiInstalled({}, package, slot), {});
    return GuiStatusLine(installed, slot.layout, slot.dateLabel);
}

std::vector<std::uint8_t> ImageWithGuiInstalled(const firmware::Image& image,
                                                std::span<const std::uint8_t> package,
                                                const GuiChunk& slot) {
    RequireImageOfLayout(image, slot.layout);
    return BytesWithGuiInstalled(std::span(image.ImageBuffer).first(image.ImageLength), package,
                                 slot);
}

void InstallGui(const std::string& firmwareFile, std::span<const std::uint8_t> package,
                const GuiChunk& slot, const std::string& outFile) {
    ChangeFile(outFile, [&] {
        return ImageWithGuiInstalled(firmware::ImageOfFile(firmwareFile), package, slot);
    });
}

}  // namespace velmora::brandgui
