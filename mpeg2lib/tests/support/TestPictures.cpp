// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/TestPictures.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "common/testing/TestFiles.h"

namespace velmora::mpeg2lib::testing {
namespace {

// Pictures in tests are well-formed; libjpeg's default error handler ends the test program
// with its message if one is not.
RgbPicture ReadJpeg(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the decompressor is created, because creation
    // itself can already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // The source only refers to these bytes, so they must stay alive until decompression is
    // finished.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header sets the default output colours and starting fixes them, so the choice
    // belongs between the two calls.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    RgbPicture picture{
        static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
    const std::size_t rowBytes = std::size_t{info.output_width} * 3;
    picture.rgb.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        // Each read advances output_scanline, which both picks the next row's place and ends the
        // loop.
        JSAMPROW row = picture.rgb.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

// "P6 <width> <height> 255" and the pixels.
RgbPicture ReadPpm(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::istringstream header(std::string(bytes.begin(), bytes.end()));
    std::string magic;
    int maxValue = 0;
    RgbPicture picture;
    header >> magic >> picture.width >> picture.height >> maxValue;
    // Reading stops right behind the maximum value, and exactly one whitespace byte separates it
    // from the pixels. For "P6\n34 18\n255\n" the position is 12 and the pixels start at 13. If a
    // number cannot be read, maxValue does not become 255 and the check below throws; a comment in
    // the header ends that way too.
    const auto pixelsAt = static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * 3;
    if (magic != "P6" || maxValue != 255 || bytes.size() < pixelsAt + size) {
        throw std::runtime_error(path + " is not an 8-bit binary PPM picture");
    }
    // Bytes after the last pixel are ignored.
    picture.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pixelsAt),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pixelsAt + size));
    return picture;
}

}  // namespace

RgbPicture ReadPicture(const std::string& path) {
    const std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(path);
    // The ending is compared with case, and whatever does not end in ".ppm" goes to libjpeg.
    return path.ends_with(".ppm") ? ReadPpm(bytes, path) : ReadJpeg(bytes);
}

// The frame carries no size of its own: it must hold width x height x 3 bytes, with no padding
// between rows. The picture must not be empty, or the mean would be zero divided by zero.
double MeanFrameDifference(const std::uint8_t* frame, const RgbPicture& picture,
                           FrameLayout layout) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    std::uint64_t total = 0;
    for (std::size_t y = 0; y < height; ++y) {
        // With 18 rows, picture row 0 is compared with frame row 17.
        const std::size_t frameRow = layout.bottomLineFirst ? height - 1 - y : y;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* framePixel = frame + (frameRow * width + x) * 3;
            const std::uint8_t* picturePixel = picture.rgb.data() + (y * width + x) * 3;
            for (std::size_t colour = 0; colour < 3; ++colour) {
                // Red, sample 0 in the picture, is sample 2 of a blue-first pixel; green stays at
                // 1.
                const std::size_t sample = layout.blueFirst ? 2 - colour : colour;
                total +=
                    static_cast<std::uint64_t>(std::abs(framePixel[sample] - picturePixel[colour]));
            }
        }
    }
    return static_cast<double>(total) / static_cast<double>(width * height * 3);
}

}  // namespace velmora::mpeg2lib::testing
