// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "brandgui/GuiPackages.h"

namespace velmora::payloads {

// A package payload (without the resource prefix): each of the package's chunks at its
// slot offset, zero bytes behind a chunk up to the end of its slot.
std::vector<std::uint8_t> MakeGuiPackage(const brandgui::GuiPackage& package);

}  // namespace velmora::payloads
