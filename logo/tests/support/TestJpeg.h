// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velmora::logo::testing {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// How a test picture is stored in its JPEG file.
enum class StoredAs {
    YCbCr,        // what cameras and most programs write
    Progressive,  // YCbCr, in progressive scans
    Rgb,          // three components without colour transform
    Grey,         // one component: the green of each colour
    Cmyk,         // four inks, inverted as Adobe's programs store them, with the Adobe marker
    Ycck,         // the same inks, colour-transformed
};

// A width x height picture whose pixel (x, y) is paint(x, y), encoded by libjpeg at
// quality 95. A failure of libjpeg throws std::runtime_error.
std::vector<std::uint8_t> EncodeTestJpeg(int width, int height,
                                         const std::function<Colour(int, int)>& paint,
                                         StoredAs storedAs = StoredAs::YCbCr);

// A decoded JPEG as RGB pixels, rows from the top.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Colour at(int x, int y) const;
};

// Decodes with libjpeg; a failure throws std::runtime_error.
RgbPicture DecodeTestJpeg(std::span<const std::uint8_t> jpeg);

// A picture split into four quadrants of clearly different colours, so that a stretched
// copy shows whether each part ended up in its place.
struct Quadrant {
    bool right;
    bool bottom;
    Colour colour;
};

inline constexpr std::array<Quadrant, 4> kQuadrants{{
    {false, false, {220, 30, 30}},  // top left: red
    {true, false, {30, 200, 40}},   // top right: green
    {false, true, {30, 40, 210}},   // bottom left: blue
    {true, true, {240, 220, 40}},   // bottom right: yellow
}};

// The quadrant colour of pixel (x, y) in a width x height picture.
Colour QuadrantColour(int x, int y, int width, int height);

// A quadrant picture of the given size, stored as asked.
std::vector<std::uint8_t> QuadrantJpeg(int width, int height, StoredAs storedAs = StoredAs::YCbCr);

// Noise over a width x height picture in cells `cell` pixels square, the same on every
// run: each cell a random colour, or randomly black or white. Black-or-white single pixels
// make a still larger than any logo's window at every quantiser scale.
enum class Noise { Colours, BlackOrWhite };
std::vector<std::uint8_t> NoiseJpeg(int width, int height, int cell, Noise noise);

// The largest difference of one colour sample between a and b.
int ColourDistance(Colour a, Colour b);

}  // namespace velmora::logo::testing
