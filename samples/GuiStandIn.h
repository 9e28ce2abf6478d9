#pragma once

#include <cstdint>
#include <vector>

#include "gui/GuiKinds.h"

namespace velmora::samples {

// Payload bytes of the stand-in GUI chunk, so that its Length is that of a real GUI
// chunk (50,440).
inline constexpr std::uint32_t GuiStandInSize = 50'328;

// A stand-in for a brand's GUI data until the sample images carry the real GUI chunks:
// it begins 01 54 4D 53 like GUI data, carries exactly the given brand's marks of the
// layout, and its filler bytes all have the top bit set, so no mark (all ASCII) can
// appear by chance.
std::vector<std::uint8_t> GuiStandInPayload(gui::Layout layout, gui::Brand brand);

}  // namespace velmora::samples
