#pragma once

#include <array>
#include <cstdint>

#include "gui/GuiKinds.h"

namespace velmora::gui {

// Three bytes of GUI data that tell the carried GUIs apart.
using MarkBytes = std::array<std::uint8_t, 3>;

consteval MarkBytes Mark(const char (&text)[4]) {
    return {static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1]),
            static_cast<std::uint8_t>(text[2])};
}

// A mark and where it lies: chunkAt counts from the start of the GUI chunk, header
// included, so the image offset is the layout's GUI chunk offset plus chunkAt.
struct GuiMark {
    Layout layout;
    MarkBytes bytes;
    std::uint32_t chunkAt;
};

struct BrandMark {
    Brand brand;
    GuiMark mark;
};

// Both layouts' brand marks in the order the GUI detection tests them; the order matters,
// because a later hit overrides an earlier one (the Condor GUI of the 0xA0000 layout also
// carries Fte's "VVV"). DigiClass has two marks in the 0xF0000 layout.
inline constexpr std::array<BrandMark, 10> kBrandMarks{{
    {Brand::Starsat, {Layout::A0000, Mark("FFF"), 0x439}},
    {Brand::Fte, {Layout::A0000, Mark("VVV"), 0x183}},
    {Brand::DigiClass, {Layout::A0000, Mark("RRR"), 0x132}},
    {Brand::Condor, {Layout::A0000, Mark("D4D"), 0x4078}},
    {Brand::Starnet, {Layout::A0000, Mark("CCX"), 0xFC}},
    {Brand::Starsat, {Layout::F0000, Mark("Hky"), 0xAC}},
    {Brand::Fte, {Layout::F0000, Mark("AbX"), 0x12E}},
    {Brand::DigiClass, {Layout::F0000, Mark("aKa"), 0xE2}},
    {Brand::DigiClass, {Layout::F0000, Mark("RUw"), 0xF3}},
    {Brand::Condor, {Layout::F0000, Mark("TeW"), 0xA1}},
}};

// "AAA", carried by the Condor GUI of the 0xA0000 layout: it hides the Fte preview that
// the same GUI's "VVV" would otherwise leave on screen.
inline constexpr GuiMark kFtePreviewHideMark{Layout::A0000, Mark("AAA"), 0x85ED};

}  // namespace velmora::gui
