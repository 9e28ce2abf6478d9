// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "brandgui/GuiKinds.h"
#include "generators/samples/ChunkChainWriter.h"

namespace velmora::samples {

// The brand's GUI chunk exactly as the program carries it in its GUI package, planned for
// the GUI position of its layout.
PlannedChunk CarriedGuiChunk(brandgui::Layout layout, brandgui::Brand brand);

}  // namespace velmora::samples
