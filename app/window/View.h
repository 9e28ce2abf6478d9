// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora::app {

// What shows between the toolbar and the status bar: nothing, the brand panels of the GUI
// swap, the logo view, or the chunk table.
enum class View { None, BrandPanels, Logo, ChunkTable };

}  // namespace velmora::app
