// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/tests/support/TestJpeg.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "logo/JpegCodecFailure.h"
#include "logo/JpegCompress.h"

namespace velmora::logo::testing {
namespace {

// Makes small JPEG files in memory from a paint function and reads JPEG files back as RGB pixels.
// The quadrant and noise pictures are paint functions handed to one encoder, which calls them once
// per pixel, row by row, lays the samples out for the chosen storage and passes them to
// CompressJpeg. Decoding drives libjpeg directly and turns its error exit into an exception.
// Nothing is kept between calls.
constexpr int kTestQuality = 95;

// One pixel as the stored components ask for it.
void StorePixel(Colour colour, StoredAs storedAs, std::uint8_t* out) {
    switch (storedAs) {
        case StoredAs::Grey:
            out[0] = colour.green;
            return;
        case StoredAs::Cmyk:
        case StoredAs::Ycck: {
            // Inks from the colour, stored inverted (255 = no ink), as Adobe's programs do.
            const int brightest = std::max({colour.red, colour.green, colour.blue});
            // The brightest sample sets the black ink and the other inks are relative to it. For
            // (220, 30, 30) the key is 35 and the inks are 0, 220 and 220, so 255, 35, 35, 220 is
            // stored.
            const int key = 255 - brightest;
            for (int c = 0; c < 3; ++c) {
                const int value = c == 0 ? colour.red : c == 1 ? colour.green : colour.blue;
                // Pure black has no brightest part to divide by; it gets no coloured ink and full
                // key, stored as 255, 255, 255, 0.
                const int ink = brightest == 0 ? 0 : (brightest - value) * 255 / brightest;
                out[c] = static_cast<std::uint8_t>(255 - ink);
            }
            out[3] = static_cast<std::uint8_t>(255 - key);
            return;
        }
        // Three-component kinds all start from the same RGB samples; they differ only in the
        // storage EncodeTestJpeg picks.
        default:
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
            return;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeTestJpeg(int width, int height,
                                         const std::function<Colour(int, int)>& paint,
                                         StoredAs storedAs) {
    const bool grey = storedAs == StoredAs::Grey;
    const bool inks = storedAs == StoredAs::Cmyk || storedAs == StoredAs::Ycck;
    const int components = grey ? 1 : inks ? 4 : 3;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            StorePixel(paint(x, y), storedAs,
                       samples.data() + (static_cast<std::size_t>(y) * width + x) * components);
        }
    }

    // Grey and Cmyk fall through to Baseline, since the sample layout chosen below already sets
    // them apart.
    const JpegStorage storage = storedAs == StoredAs::Progressive ? JpegStorage::Progressive
                                : storedAs == StoredAs::Rgb       ? JpegStorage::Rgb
                                : storedAs == StoredAs::Ycck      ? JpegStorage::Ycck
                                                                  : JpegStorage::Baseline;
    const JpegSamples layout = grey   ? JpegSamples::Grey
                               : inks ? JpegSamples::Cmyk
                                      : JpegSamples::Rgb;
    return CompressJpeg({width, height, layout, samples}, kTestQuality, storage,
                        "test JPEG not encoded");
}

// There is no range check: x and y must lie inside the picture.
Colour RgbPicture::at(int x, int y) const {
    const std::uint8_t* pixel = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

RgbPicture DecodeTestJpeg(std::span<const std::uint8_t> jpeg) {
    CodecFailure failure{};
    Decompression decompression;
    RgbPicture picture;
    jpeg_decompress_struct& info = decompression.info;
    // The error manager must be in place before jpeg_create_decompress, which can already report
    // an error through it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JumpBack;
    // Errors in the libjpeg calls below come back here with a non-zero value. The objects above
    // are declared first so that the jump skips none of their constructors or destructors.
    if (setjmp(failure.jump) != 0) {
        throw std::runtime_error(std::string("test JPEG not decoded: ") + failure.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which sets a default, and starting. Grey files are
    // widened to RGB, but libjpeg has no conversion from four inks, so those files end in the
    // error exit.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out anew each
    // time.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + std::size_t{info.output_scanline} * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return picture;
}

Colour QuadrantColour(int x, int y, int width, int height) {
    // With an odd size the extra column or row goes right or bottom: at width 5, columns 0 and 1
    // are left, 2 to 4 right.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    for (const Quadrant& quadrant : kQuadrants) {
        if (quadrant.right == right && quadrant.bottom == bottom) return quadrant.colour;
    }
    return {};
}

std::vector<std::uint8_t> QuadrantJpeg(int width, int height, StoredAs storedAs) {
    return EncodeTestJpeg(
        width, height, [=](int x, int y) { return QuadrantColour(x, y, width, height); }, storedAs);
}

std::vector<std::uint8_t> NoiseJpeg(int width, int height, int cell, Noise noise) {
    constexpr unsigned kSeed = 20240613;
    std::mt19937 random(kSeed);
    // Rounded up so that a partial cell covers the edge: width 10 with cell 4 gives 3 columns. The
    // cell size must be above zero.
    const int columns = (width + cell - 1) / cell;
    const int rows = (height + cell - 1) / cell;
    std::vector<Colour> cells(static_cast<std::size_t>(columns * rows));
    for (Colour& colour : cells) {
        if (noise == Noise::BlackOrWhite) {
            const auto level = static_cast<std::uint8_t>(random() % 2 == 0 ? 0 : 255);
            colour = {level, level, level};
        } else {
            // Braces evaluate left to right, so red, green and blue take successive random values,
            // each cut to its low eight bits.
            colour = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                      static_cast<std::uint8_t>(random())};
        }
    }
    return EncodeTestJpeg(width, height, [&](int x, int y) {
        return cells[static_cast<std::size_t>((y / cell) * columns + x / cell)];
    });
}

int ColourDistance(Colour a, Colour b) {
    // The samples are promoted to int before subtracting, so differences can go negative: (220,
    // 30, 30) against (30, 200, 40) gives 190.
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

}  // namespace velmora::logo::testing
