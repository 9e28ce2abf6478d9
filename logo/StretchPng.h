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

// Limits of a PNG picture besides kLargestPicturePixels. Its rows are decoded and stretched
// one at a time, each across the whole frame, so the time grows with the rows however narrow
// they are: a side may be at most 65,535 pixels (the most a JPEG header can tell). An
// interlaced picture is held whole until its last pass, so its pixels are bounded further
// (48 MiB as RGB).
inline constexpr std::uint32_t kLargestPngSide = 65'535;
inline constexpr std::uint64_t kLargestInterlacedPngPixels = 4096 * 4096;

// Reads the PNG picture `png` (`name` stands for it in error texts) and stretches it to
// exactly `frame` as StretchJpeg does, returning the same kind of baseline colour JPEG of
// quality 90. Grey, palette and 16-bit pictures are read as their 8-bit sRGB colours, the
// file's gamma (gAMA) corrected to sRGB and a file that tells none taken as sRGB at every
// depth; a picture with transparency is laid onto black. A picture that libpng cannot decode
// completely, or whose header claims more than kLargestPicturePixels pixels, a side longer
// than kLargestPngSide or, interlaced, more than kLargestInterlacedPngPixels pixels, raises
// velmora::Error naming the picture with the reason, e.g. "Cannot read the PNG picture
// /home/ann/logo.png: IDAT: CRC error"; the size is refused from the header alone.
// Decodes the PNG picture `png` into `rows` as its 8-bit sRGB colours, transparency laid onto
// black, one row at a time as they are decoded (an interlaced picture only once it is whole);
// raises velmora::Error as StretchPng does.
void ReadPngRows(std::span<const std::uint8_t> png, const std::string& name, PictureRows& rows);

std::vector<std::uint8_t> StretchPng(std::span<const std::uint8_t> png, const std::string& name,
                                     FrameSize frame);

}  // namespace velmora::logo
