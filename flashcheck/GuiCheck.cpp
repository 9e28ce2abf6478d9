// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashcheck/GuiCheck.h"

#include <algorithm>
#include <string>

#include "brandgui/GuiPackages.h"
#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageLayout.h"
#include "flashcheck/ImageChecks.h"

namespace velmora::flashcheck {
namespace {

// The image's bytes where the slot's chunk would lie, as many as that chunk has; fewer when
// the file ends before.
std::span<const std::uint8_t> BytesOfSlot(const firmware::Image& image,
                                          const brandgui::GuiChunk& slot) {
    const std::size_t at = firmware::GuiChunkAt(slot.layout);
    const std::size_t size = brandgui::ChunkSize(slot);
    // This guard must come first: the subtraction below is unsigned and would wrap if the file
    // ended before the slot.
    if (image.ImageLength <= at) return {};
    return std::span(image.ImageBuffer)
        .subspan(at, std::min<std::size_t>(size, image.ImageLength - at));
}

// The carried slot's chunk, header and the bytes its CRC covers.
std::span<const std::uint8_t> CarriedChunk(std::span<const payloads::ResourceImage> resources,
                                           const brandgui::GuiChunk& slot) {
    const auto package = payloads::RequireResource(resources, slot.resourceName).payload();
    // The sum is taken in 64 bits so that a large slotOffset cannot wrap and slip past the test. A
    // package too short is an error, not a failed check.
    if (package.size() < std::uint64_t{slot.slotOffset} + brandgui::ChunkSize(slot)) {
        throw Error("The GUI package " + std::string(slot.resourceName) + " holds " +
                    std::to_string(package.size()) + " bytes, too few for its " +
                    std::string(brandgui::NameOf(slot.brand)) + " GUI");
    }
    return package.subspan(slot.slotOffset, brandgui::ChunkSize(slot));
}

}  // namespace

FlashCheck GuiCheck(const firmware::Image& image, const firmware::Image& original,
                    std::span<const payloads::ResourceImage> resources) {
    std::string used;
    for (const brandgui::GuiChunk& slot : brandgui::kGuiChunks) {
        if (!UsedByEither(image, original, slot.layout)) continue;
        const std::string layout(firmware::LayoutName(slot.layout));
        // Slots can share a layout, so a layout already in the list isn't added again.
        if (used.find(layout) == std::string::npos) used += (used.empty() ? "" : ", ") + layout;
        const auto carried = CarriedChunk(resources, slot);
        const auto ours = BytesOfSlot(image, slot);
        // The lengths must match too: a slot cut off by the end of the file is shorter than the
        // carried chunk and so never equals it.
        if (!std::ranges::equal(ours, carried)) continue;
        if (std::ranges::equal(ours, BytesOfSlot(original, slot))) {
            return {std::string(kGuiCheck), true,
                    "the GUI at " + layout + " is the original's own"};
        }
        return {std::string(kGuiCheck), false,
                "the GUI at " + layout + " is Velmora's carried " +
                    std::string(brandgui::NameOf(slot.brand)) + " stand-in (CRC " +
                    firmware::CrcHex(slot.CRC) +
                    "), not a real GUI: a receiver flashed with it has no working menu; "
                    "install the original's GUI or one taken from a real dump"};
    }
    // Still empty only if each slot was skipped above, in which case nothing was compared.
    if (used.empty())
        return {std::string(kGuiCheck), true,
                "neither the image nor the original uses a GUI layout"};
    return {std::string(kGuiCheck), true, "the GUI at " + used + " is none of Velmora's stand-ins"};
}

}  // namespace velmora::flashcheck
