#include "generators/payloads/gui/CarriedMarks.h"

namespace velmora::payloads {
namespace {

using gui::Brand;
using gui::Layout;
using gui::Mark;

// Where a carried GUI departs from "its own brand's marks and no other".
struct MarkException {
    Layout layout;
    Brand brand;
    gui::MarkBytes bytes;
    bool carried;
};

constexpr MarkException kMarkExceptions[] = {
    {Layout::A0000, Brand::Condor, Mark("VVV"), true},
    {Layout::A0000, Brand::Condor, Mark("AAA"), true},
    {Layout::F0000, Brand::DigiClass, Mark("RUw"), false},
};

bool Carries(const gui::GuiChunk& chunk, const gui::GuiMark& mark, bool ownBrand) {
    for (const MarkException& exception : kMarkExceptions) {
        if (exception.layout == chunk.layout && exception.brand == chunk.brand &&
            exception.bytes == mark.bytes) {
            return exception.carried;
        }
    }
    return ownBrand;
}

}  // namespace

std::vector<MarkPresence> MarkPresences(const gui::GuiChunk& chunk) {
    std::vector<MarkPresence> presences;
    for (const gui::BrandMark& brandMark : gui::kBrandMarks) {
        if (brandMark.mark.layout != chunk.layout) continue;
        presences.push_back(
            {brandMark.mark, Carries(chunk, brandMark.mark, brandMark.brand == chunk.brand)});
    }
    if (gui::kFtePreviewHideMark.layout == chunk.layout) {
        presences.push_back(
            {gui::kFtePreviewHideMark, Carries(chunk, gui::kFtePreviewHideMark, false)});
    }
    return presences;
}

}  // namespace velmora::payloads
