// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/LogoTargets.h"
#include "decoder/Mpeg2Decoder.h"
#include "firmware/ImageBuffer.h"

namespace velmora::decoder {

// One decoded picture as the decoder library delivers it: `height` rows of `width`
// blue-green-red pixels, the bottom row first.
struct DecodedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Said when the logo's bytes hold no end of its still and its picture came out with
    // rows black below the ones they gave, as a still longer than the bytes the logo view
    // cuts does: "The logo's still does not end within the N bytes the logo view reads:
    // its picture is cut to L of its H lines, the rest black".
    std::optional<std::string> cutNote;
};

// The logo's bytes as the logo view cuts them out of a firmware image: bytesTaken bytes
// from the payload position. Raises velmora::Error naming the file when the image ends
// before them, and "Error decoding video mpeg2" when the logo carries the marker.
std::vector<std::uint8_t> CutLogo(const firmware::Image& image, const LogoTarget& target);

// Opens the logo through the decoder, as the logo view does, and returns its first
// picture. Raises DecodeError with the decoder's message when it refuses the stream or
// delivers no picture.
DecodedFrame DecodeLogo(Mpeg2Decoder& decoder, std::vector<std::uint8_t> logoBytes);

// One logo of a firmware file, cut as CutLogo does from the file read by the image's rules
// (a regular file of at most 2 MiB).
std::vector<std::uint8_t> LogoOfFile(const std::string& firmwareFile, Logo logo);

}  // namespace velmora::decoder
