// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora::app {

// What a save action writes: a logo, or the chosen brand's GUI of a layout.
enum class SaveTarget { BootLogo, RadioLogo, RadioBackground, GuiF0000, GuiA0000 };

}  // namespace velmora::app
