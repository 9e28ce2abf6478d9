#pragma once

#include <cstdint>
#include <string>

namespace velmora::cli {

// Writes a decoded frame, `height` rows of `width` blue-green-red pixels with the bottom
// line first, as a PNG picture. Raises velmora::Error naming the file and the reason when
// it cannot be written, as WriteFileBytes does (also for an empty path or a full disk).
void WriteFramePng(const std::uint8_t* frame, int width, int height, const std::string& path);

}  // namespace velmora::cli
