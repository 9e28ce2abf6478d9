#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::samples {

// An MPEG-2 video stream opens with a sequence header.
inline constexpr std::array<std::uint8_t, 4> SequenceHeaderCode{0x00, 0x00, 0x01, 0xB3};

// The logo view does not decode a logo that carries this marker at this payload offset.
inline constexpr std::uint32_t TmpgMarkerAt = 0x60;
inline constexpr std::string_view TmpgMarker = "TMPG";

// The encoder's output for a logo chunk. Refused with velmora::Error, naming the file:
// a file that cannot be read, one that does not begin with a sequence header, one larger
// than sizeLimit, and one the logo view would not decode.
std::vector<std::uint8_t> ReadEncodedStill(const std::string& fileName, std::uint32_t sizeLimit);

}  // namespace velmora::samples
