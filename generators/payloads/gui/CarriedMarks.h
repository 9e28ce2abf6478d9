// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "brandgui/BrandMarks.h"
#include "brandgui/GuiPackages.h"

namespace velmora::payloads {

struct MarkPresence {
    brandgui::BrandMark mark;
    bool carried;
};

// Every mark the GUI detection reads in the chunk's layout ("AAA" included), and whether
// the carried chunk holds it: its own brand's marks, except that the Condor GUI of the
// 0xA0000 layout also holds Fte's "VVV" and "AAA", and the DigiClass GUI of the 0xF0000
// layout holds "aKa" but not "RUw".
std::vector<MarkPresence> MarkPresences(const brandgui::GuiChunk& chunk);

}  // namespace velmora::payloads
