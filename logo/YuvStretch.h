// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "logo/PictureFile.h"
#include "logo/StretchJpeg.h"
#include "logo/YuvFrame.h"

namespace velmora::logo {

// The picture file `pictureFile` (a JPEG or a PNG, as StretchPicture reads it) as the frame
// an MPEG-2 still holds, of exactly `frame` (even sides): each pixel's BT.601 colours in
// studio range, then the luma stretched to the frame and the colour differences straight to
// half its width and height, each by a Lanczos-3 filter, rounded once at the end. A JPEG is
// decoded reduced by its codec only while it keeps at least twice the frame's size. Nothing
// lossy stands between the picture and the frame. Raises velmora::Error as StretchPicture
// does.
YuvFrame StretchToYuvFrame(const PictureFile& pictureFile, FrameSize frame);

}  // namespace velmora::logo
