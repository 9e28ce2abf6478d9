// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logo/StretchJpeg.h"

namespace velmora::logo {

// Reads the picture file `fileName`, a JPEG or a PNG picture as its first bytes tell (its
// name plays no part), and stretches it to exactly `frame`: a JPEG by StretchJpeg, a PNG by
// StretchPng, both ending as the same baseline colour JPEG of quality 90. A file that cannot
// be read, is larger than kLargestPictureFile, is neither kind of picture or cannot be
// decoded raises velmora::Error naming the file with the reason.
// Reads the picture file `fileName`, a JPEG or a PNG picture as its first bytes tell, into
// `rows` (ReadJpegRows, ReadPngRows; a JPEG reduced on the way while it stays at least
// `least`). Raises velmora::Error as StretchPicture does.
void ReadPictureRows(const std::string& fileName, FrameSize least, PictureRows& rows);

std::vector<std::uint8_t> StretchPicture(const std::string& fileName, FrameSize frame);

}  // namespace velmora::logo
