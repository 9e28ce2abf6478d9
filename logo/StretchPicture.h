// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logo/PictureFile.h"
#include "logo/StretchJpeg.h"

namespace velmora::logo {

// Reads the picture file `picture`, a JPEG or a PNG picture as its first bytes tell (its
// name plays no part), and stretches it to exactly `frame`: a JPEG by StretchJpeg, a PNG by
// StretchPng, both ending as the same baseline colour JPEG of quality 90. A file (or input)
// that cannot be read, is larger than kLargestPictureFile, is neither kind of picture or
// cannot be decoded raises velmora::Error naming the picture with the reason.
// Reads the picture file `picture`, a JPEG or a PNG picture as its first bytes tell, into
// `rows` (ReadJpegRows, ReadPngRows; a JPEG reduced on the way while it stays at least
// `least`). Raises velmora::Error as StretchPicture does.
void ReadPictureRows(const PictureFile& picture, FrameSize least, PictureRows& rows);

std::vector<std::uint8_t> StretchPicture(const PictureFile& picture, FrameSize frame);

}  // namespace velmora::logo
