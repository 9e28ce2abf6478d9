// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brandgui/GuiPackages.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// The firmware file's bytes with the carried GUI of `slot` installed: the slot's bytes of
// the package written at the layout's GUI offset, every other byte kept; a file that ends
// before the slot's end is lengthened to it (zero bytes fill any gap). A package too short
// for the slot raises velmora::Error and nothing is computed.
std::vector<std::uint8_t> BytesWithGuiInstalled(std::span<const std::uint8_t> firmware,
                                                std::span<const std::uint8_t> package,
                                                const GuiChunk& slot);

// The status line a firmware image shows once the carried GUI of `slot` is installed, with
// the slot's date label.
std::string CarriedStatusLine(std::span<const std::uint8_t> package, const GuiChunk& slot);

// The bytes InstallGui writes for the firmware image read under its hold: the slot of
// `package` installed as BytesWithGuiInstalled installs it, into an image that must still be one
// of the slot's layout (RequireImageOfLayout), else velmora::Error.
std::vector<std::uint8_t> ImageWithGuiInstalled(const firmware::Image& image,
                                                std::span<const std::uint8_t> package,
                                                const GuiChunk& slot);

// Installs the slot of `package` into the firmware file and writes the result to
// `outFile` (the firmware file itself, or another file) as ChangeFile does: held against
// other changes from the read to the rename. The firmware file is read as a firmware image
// is (a regular file of at most 2 MiB) and must still be one of the slot's layout
// (RequireImageOfLayout), else nothing is written.
void InstallGui(const std::string& firmwareFile, std::span<const std::uint8_t> package,
                const GuiChunk& slot, const std::string& outFile);

}  // namespace velmora::brandgui
