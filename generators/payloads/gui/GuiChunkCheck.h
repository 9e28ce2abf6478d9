// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "brandgui/GuiPackages.h"

namespace velmora::payloads {

// Proves a made chunk against its table row: size, Length and CRC fields, the CRC over its
// bytes, the GUI data (inflated, for the 0xF0000 layout: the stream must end exactly at the
// chunk's end and inflate to the table's size) and its marks. Raises velmora::Error naming
// the chunk and the value that is off, so that a wrong package never leaves the build.
void CheckGuiChunk(std::span<const std::uint8_t> bytes, const brandgui::GuiChunk& chunk);

}  // namespace velmora::payloads
