// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "logo/StretchJpeg.h"

namespace velmora::logo {

// The eight bytes every PNG file opens with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads the PNG picture `png` (`name` stands for it in error texts) and stretches it to
// exactly `frame` as StretchJpeg does, returning the same kind of baseline colour JPEG of
// quality 90. Grey, palette and 16-bit pictures are read as their 8-bit sRGB colours; a
// picture with transparency is laid onto black. A picture that libpng cannot decode
// completely, or whose header claims more than kLargestPicturePixels pixels, raises
// velmora::Error naming the picture with libpng's reason, e.g. "Cannot read the PNG
// picture /home/ann/logo.png: IDAT: CRC error".
// Decodes the PNG picture `png` into `rows` as its 8-bit sRGB colours, transparency laid onto
// black; raises velmora::Error as StretchPng does.
void ReadPngRows(std::span<const std::uint8_t> png, const std::string& name, PictureRows& rows);

std::vector<std::uint8_t> StretchPng(std::span<const std::uint8_t> png, const std::string& name,
                                     FrameSize frame);

}  // namespace velmora::logo
