// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "brandgui/GuiKinds.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {

// Three bytes of GUI data that tell the carried GUIs apart, at their place in the image:
// the layout's GUI chunk offset plus the mark's place in the chunk, header included.
struct BrandMark {
    Brand brand;
    Layout layout;
    firmware::BytesAt place;
    bool showsPreview;  // a Condor preview is shown only through its radio button
};

consteval BrandMark Mark(Brand brand, Layout layout, std::uint32_t inChunk,
                         std::string_view bytes) {
    return {brand, layout, firmware::InGuiChunk(layout, inChunk, bytes), brand != Brand::Condor};
}

// Both layouts' brand marks in the order the GUI detection tests them; the order matters,
// because a later hit overrides an earlier one (the Condor GUI of the 0xA0000 layout also
// carries Fte's "VVV"). DigiClass has two marks in the 0xF0000 layout.
inline constexpr std::array<BrandMark, 10> kBrandMarks{{
    Mark(Brand::Starsat, Layout::A0000, 0x439, "FFF"),
    Mark(Brand::Fte, Layout::A0000, 0x183, "VVV"),
    Mark(Brand::DigiClass, Layout::A0000, 0x132, "RRR"),
    Mark(Brand::Condor, Layout::A0000, 0x4078, "D4D"),
    Mark(Brand::Starnet, Layout::A0000, 0xFC, "CCX"),
    Mark(Brand::Starsat, Layout::F0000, 0xAC, "Hky"),
    Mark(Brand::Fte, Layout::F0000, 0x12E, "AbX"),
    Mark(Brand::DigiClass, Layout::F0000, 0xE2, "aKa"),
    Mark(Brand::DigiClass, Layout::F0000, 0xF3, "RUw"),
    Mark(Brand::Condor, Layout::F0000, 0xA1, "TeW"),
}};

// "AAA", carried by the Condor GUI of the 0xA0000 layout: it hides the Fte preview (its
// brand) that the same GUI's "VVV" would otherwise leave on screen.
inline constexpr BrandMark kFtePreviewHideMark{
    Brand::Fte, Layout::A0000, firmware::InGuiChunk(Layout::A0000, 0x85ED, "AAA"), false};

// Where a mark lies in its layout's GUI chunk, header included.
constexpr std::uint32_t MarkInChunk(const BrandMark& mark) {
    return mark.place.at - firmware::GuiChunkAt(mark.layout);
}

}  // namespace velmora::brandgui
