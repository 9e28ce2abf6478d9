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

// Installs the donor's GUI chunk into the firmware file as ImageWithDonorGui does and writes the
// result to `outFile` (the firmware file itself, or another file) as ChangeFile does. The
// firmware file is read within the change and must still be an image of `layout`.
void InstallDonorGui(const std::string& firmwareFile, const firmware::Image& donor, Layout layout,
                     const std::string& outFile);

}  // namespace velmora::brandgui
