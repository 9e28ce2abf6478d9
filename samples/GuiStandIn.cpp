/*
 * Builds a GUI payload in layers: pseudo-random filler seeded by the brand, then the opening
 * bytes, then the marks that match both layout and brand.
 */
#include "samples/GuiStandIn.h"

#include <algorithm>
#include <array>
#include <string>

#include "firmware/ChunkHeader.h"
#include "gui/BrandMarks.h"
#include "samples/PseudoCode.h"

namespace velmora::samples {
namespace {

constexpr std::array<std::uint8_t, 4> GuiDataStart{0x01, 0x54, 0x4D, 0x53};

}  // namespace

std::vector<std::uint8_t> GuiStandInPayload(gui::Layout layout, gui::Brand brand) {
    std::vector<std::uint8_t> payload =
        PseudoCode(GuiStandInSize, "ScriptGUI" + std::to_string(static_cast<int>(brand)));
    for (std::uint8_t& byte : payload) byte |= 0x80;
    // Must follow the loop above, which would turn 0x54 into 0xD4; the marks are copied after it
    // for the same reason.
    std::copy(GuiDataStart.begin(), GuiDataStart.end(), payload.begin());
    for (const gui::BrandMark& brandMark : gui::BrandMarks) {
        const gui::GuiMark& mark = brandMark.mark;
        // A mark that is kept must lie behind the chunk header and end within the payload.
        if (mark.layout != layout || brandMark.brand != brand) continue;
        // Marks are placed by their offset in the chunk; the payload starts behind the header.
        std::copy(mark.bytes.begin(), mark.bytes.end(),
                  payload.begin() + (mark.chunkAt - firmware::ChunkHeaderSize));
    }
    return payload;
}

}  // namespace velmora::samples
