// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <png.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "logo/tests/support/TestJpeg.h"

namespace velmora::logo::testing {

// The PNG file libpng's simplified interface writes of `image` (version, size and format
// set) from `buffer`, a colour-mapped format's entries in `colours`. A failure of libpng
// throws std::runtime_error.
std::vector<std::uint8_t> WriteSimplifiedPng(png_image& image, const void* buffer,
                                             const void* colours = nullptr);

// A width x height 8-bit RGB picture whose pixel (x, y) is paint(x, y), as a PNG file written
// by libpng: lossless, so a test knows every pixel's colour exactly. A failure of libpng
// throws std::runtime_error.
std::vector<std::uint8_t> EncodeTestPng(int width, int height,
                                        const std::function<Colour(int, int)>& paint);

// How WriteTestPng stores a picture: the colour type and bit depth as libpng names them,
// Adam7 or not, and the colour information and transparency chunks the file carries.
struct PngStorage {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::optional<double> gamma;  // a gAMA chunk of this file gamma (0.45455 is sRGB's)
    bool srgb = false;            // an sRGB chunk
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;       // a palette's tRNS chunk
    std::optional<png_color_16> transparent;  // a grey or RGB picture's tRNS chunk
};

// A width x height picture stored as `storage` says, written by libpng's row interface.
// `samples` holds each pixel's samples (a palette index, or the channels of the colour type)
// from the top, each 0 to 2^bitDepth - 1. A failure of libpng throws std::runtime_error.
std::vector<std::uint8_t> WriteTestPng(int width, int height, const PngStorage& storage,
                                       const std::vector<std::uint16_t>& samples);

}  // namespace velmora::logo::testing
