// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"

namespace velmora::decoder {

// The logo chunk's report for the status bar, read from the image: the logo's prefix, the
// first five Version bytes, "  CRC = ", the CRC as eight upper-case hex digits, "  Date = "
// and the first eleven Date bytes. Bytes are taken as they stand, zero bytes included.
std::string LogoVersionLine(const firmware::Image& image, const LogoTarget& target);

}  // namespace velmora::decoder
