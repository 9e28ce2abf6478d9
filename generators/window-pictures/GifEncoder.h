// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::resources {

struct GifColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// An animation over one global palette: each frame holds one palette index per pixel,
// row by row, and covers the whole picture.
struct GifAnimation {
    int width = 0;
    int height = 0;
    std::vector<GifColor> palette;  // 1 to 256 colours
    std::vector<std::vector<std::uint8_t>> frames;
    int frameDelayCentiseconds = 0;
};

// The bytes of a GIF89a file, written by giflib, that plays the frames in a loop forever
// (NETSCAPE2.0 loop count 0). Throws velmora::Error when the animation does not fit the
// format or giflib fails.
std::vector<std::uint8_t> EncodeGif(const GifAnimation& animation);

}  // namespace velmora::resources
