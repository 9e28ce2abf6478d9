// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "brandgui/GuiPackages.h"

namespace velmora::payloads {

// A stand-in for one carried GUI chunk: the table row's header values, made-up GUI data
// holding the row's brand marks, and its CRC met by tuning free data bytes. Checked by
// CheckGuiChunk before it is returned.
std::vector<std::uint8_t> MakeGuiChunk(const brandgui::GuiChunk& chunk);

}  // namespace velmora::payloads
