// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decoder/Mpeg2Decoder.h"
#include "firmware/ImageBuffer.h"
#include "flashcheck/FlashCheck.h"

namespace velmora::flashcheck {

// Each logo of a GUI layout the image uses, cut as the logo view cuts it and decoded
// through `decoder`, must be one whole picture: its still ends (the sequence end code)
// within the bytes the view reads, every line of its picture decodes and it holds no second
// picture. A logo marked "TMPG", which the view never decodes, passes only where the
// original's is marked too.
FlashCheck LogoCheck(const firmware::Image& image, const firmware::Image& original,
                     decoder::Mpeg2Decoder& decoder);

}  // namespace velmora::flashcheck
