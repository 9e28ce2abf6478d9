// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logo/PictureFile.h"
#include "logo/StretchJpeg.h"

namespace velmora::logo {

// Reads the picture file `picture`, a JPEG or a PNG picture as its first bytes tell (its
// name plays no part), into `rows` (ReadJpegRows, ReadPngRows; a JPEG reduced on the way
// while it stays at least `least`). A file (or input) that cannot be read, is larger than
// kLargestPictureFile, is neither kind of picture or cannot be decoded raises velmora::Error
// naming the picture with the reason.
void ReadPictureRows(const PictureFile& picture, FrameSize least, PictureRows& rows);

// Reads `picture` and stretches it to exactly `frame`: a JPEG by StretchJpeg, a PNG by
// StretchPng, both ending as the same baseline colour JPEG of quality 90. Raises
// velmora::Error as ReadPictureRows does.
std::vector<std::uint8_t> StretchPicture(const PictureFile& picture, FrameSize frame);

// `picture` with its bytes read, once: what takes it more than once (the sharpest logo's
// frame and its last resort, the classic encoding) then reads the same picture, also from
// standard input or from a file another program changes meanwhile. Raises velmora::Error as
// ReadPictureRows does for a picture that cannot be read or is too large.
PictureFile LoadedPicture(const PictureFile& picture);

}  // namespace velmora::logo
