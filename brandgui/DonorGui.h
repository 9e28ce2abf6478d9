// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brandgui/GuiKinds.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// The firmware bytes with the GUI chunk of another firmware image (the donor) installed,
// as a carried GUI would be: in the 0xA0000 layout the donor's chunk (its Length + 16
// bytes) over the old one, in the 0xF0000 layout the chunk followed by zero bytes up to
// 0xFFFD3. The target's chunk keeps its own Id and Offset, so that its chain still leads
// to the chunks behind; the donor gives the Length, the CRC and the bytes it covers.
// Refused with velmora::Error, nothing computed, unless the donor passes the firmware image
// check and the layout's test, its GUI chunk's CRC holds and the chunk fits the layout's
// room and ends before the target's next chunk.
std::vector<std::uint8_t> ImageWithDonorGui(const firmware::Image& target,
                                            const firmware::Image& donor, Layout layout);

// The firmware bytes with the GUI chunk that `source` holds at the layout's place installed
// as ImageWithDonorGui installs a donor's, for a chunk that need not lie in a whole firmware
// image (a GUI of the user's library). Refused with velmora::Error, naming `source`'s
// CurrentFirmwareFile, unless the chunk's CRC holds and it fits the target's room.
std::vector<std::uint8_t> ImageWithGuiChunkOf(const firmware::Image& target,
                                              const firmware::Image& source, Layout layout);

// Installs the donor's GUI chunk into the firmware file as ImageWithDonorGui does and writes the
// result to `outFile` (the firmware file itself, or another file) as ChangeFile does. The
// firmware file is read within the change and must still be an image of `layout`.
void InstallDonorGui(const std::string& firmwareFile, const firmware::Image& donor, Layout layout,
                     const std::string& outFile);

// Installs the GUI chunk `source` holds at the layout's place as ImageWithGuiChunkOf does and
// writes the result to `outFile` as InstallDonorGui does.
void InstallGuiChunkOf(const std::string& firmwareFile, const firmware::Image& source,
                       Layout layout, const std::string& outFile);

}  // namespace velmora::brandgui
