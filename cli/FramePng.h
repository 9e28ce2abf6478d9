// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace velmora::cli {

// Writes a decoded frame, `height` rows of `width` blue-green-red pixels with the bottom
// line first, as a PNG picture, through WriteOutputFile (refused when `path` is the file
// `input` the frame was decoded from). Raises velmora::Error naming the file and the reason
// when it cannot be written (also for an empty path or a full disk).
void WriteFramePng(const std::uint8_t* frame, int width, int height, const std::string& path,
                   const std::string& input);

}  // namespace velmora::cli
