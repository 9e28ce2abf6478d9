#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::resources {

// The LZW code stream of one GIF picture: variable-width codes (up to 12 bits) packed
// least significant bit first, starting with a clear code and ending with the end code.
// `minimumCodeSize` is the GIF's LZW minimum code size (2..8); every index must be below
// 2^minimumCodeSize.
std::vector<std::uint8_t> CompressGifLzw(std::span<const std::uint8_t> indexes,
                                         int minimumCodeSize);

}  // namespace velmora::resources
