// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace velmora::logo {

// Whether libavcodec and libavutil can be loaded (AvCodecLibrary::Loaded succeeds): without
// them there is no sharpest still, and the classic encoder is all there is.
bool AvCodecAvailable();

// The Debian package that carries the libavcodec the program was built against:
// "libavcodec59".
std::string AvCodecPackage();

}  // namespace velmora::logo
