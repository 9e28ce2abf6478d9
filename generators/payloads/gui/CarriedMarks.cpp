// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/CarriedMarks.h"

namespace velmora::payloads {
namespace {

using brandgui::Brand;
using brandgui::Layout;

// Where a carried GUI departs from "its own brand's marks and no other".
struct MarkException {
    Layout layout;
    Brand brand;
    std::string_view bytes;
    // The answer that replaces the own-brand rule: true for present, false for absent.
    bool carried;
};

constexpr MarkException kMarkExceptions[] = {
    {Layout::A0000, Brand::Condor, "VVV", true},
    {Layout::A0000, Brand::Condor, "AAA", true},
    {Layout::F0000, Brand::DigiClass, "RUw", false},
};

// The first matching exception decides, otherwise `ownBrand` does: "RUw" in DigiClass's F0000
// chunk gives false even when `ownBrand` is true.
bool Carries(const brandgui::GuiChunk& chunk, const brandgui::BrandMark& mark, bool ownBrand) {
    for (const MarkException& exception : kMarkExceptions) {
        // The brand compared is the chunk's, not the mark's, so an exception can also cover
        // another brand's mark.
        if (exception.layout == chunk.layout && exception.brand == chunk.brand &&
            exception.bytes == mark.place.bytes) {
            return exception.carried;
        }
    }
    return ownBrand;
}

}  // namespace

// Marks expected to be absent are listed too, with false; marks of other layouts are left out.
std::vector<MarkPresence> MarkPresences(const brandgui::GuiChunk& chunk) {
    std::vector<MarkPresence> presences;
    for (const brandgui::BrandMark& brandMark : brandgui::kBrandMarks) {
        if (brandMark.layout != chunk.layout) continue;
        presences.push_back({brandMark, Carries(chunk, brandMark, brandMark.brand == chunk.brand)});
    }
    if (brandgui::kFtePreviewHideMark.layout == chunk.layout) {
        // Passing false means that only an exception can make this mark present, whatever the
        // chunk's brand.
        presences.push_back(
            {brandgui::kFtePreviewHideMark, Carries(chunk, brandgui::kFtePreviewHideMark, false)});
    }
    return presences;
}

}  // namespace velmora::payloads
