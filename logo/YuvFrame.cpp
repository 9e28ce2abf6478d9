// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/YuvFrame.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/Error.h"
#include "logo/JpegCodecFailure.h"

namespace velmora::logo {
namespace {

// Turns a JPEG into the planar 4:2:0 picture of an MPEG-2 still and measures how far two such
// pictures lie apart. YuvFrameOfJpeg has DecodeYcc unpack the picture into interleaved full-range
// bytes, then scales each Y with StudioLuma and each 2 x 2 mean of Cb and Cr with
// StudioDifference. SquaredError sums the differences between two frames, and PsnrOf turns such a
// sum into decibels.
constexpr int kYccComponents = 3;

// Full range 0..255 into studio range: luma 16..235 (219 steps), colour differences
// centred on 128 with 224 steps.
std::uint8_t StudioLuma(double fullRange) {
    // Rounds to the nearest step, where a bare cast would cut down: 0 gives 16, 255 gives 235, and
    // 128 gives 125.93, stored as 126.
    return static_cast<std::uint8_t>(std::lround(16.0 + fullRange * 219.0 / 255.0));
}

std::uint8_t StudioDifference(double fullRange) {
    // The ends 0 and 255 come to 15.56 and 239.56, which rounding brings to 16 and 240; the
    // neutral 128 stays 128.
    return static_cast<std::uint8_t>(std::lround(128.0 + (fullRange - 128.0) * 224.0 / 255.0));
}

// The JPEG's pixels as full-range Y, Cb, Cr, three bytes a pixel, rows from the top.
std::vector<std::uint8_t> DecodeYcc(std::span<const std::uint8_t> jpeg, FrameSize& size) {
    CodecFailure failure{};
    Decompression decompression;
    jpeg_decompress_struct& info = decompression.info;
    std::vector<std::uint8_t> pixels;

    // The error manager must be in place before jpeg_create_decompress, which already reports
    // through it; libjpeg's default error_exit would end the process.
    info.err = jpeg_std_error(&failure.manager);
    info.err->error_exit = JumpBack;
    if (setjmp(failure.jump) != 0) {
        throw Error(std::string("Cannot read the stretched picture: ") + failure.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Set between the two calls because jpeg_read_header fills in a default output colour space
    // and jpeg_start_decompress acts on the one it finds.
    info.out_color_space = JCS_YCbCr;
    jpeg_start_decompress(&info);
    size = {static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    if (size.width % 2 != 0 || size.height % 2 != 0) {
        throw Error("Cannot encode a still of " + std::to_string(size.width) + " x " +
                    std::to_string(size.height) + " pixels: both sides must be even");
    }
    const std::size_t stride = std::size_t{info.output_width} * kYccComponents;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {pixels.data() + stride * info.output_scanline};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    return pixels;
}

}  // namespace

YuvFrame YuvFrameOfJpeg(std::span<const std::uint8_t> jpeg) {
    YuvFrame frame{};
    const std::vector<std::uint8_t> ycc = DecodeYcc(jpeg, frame.size);
    const auto width = static_cast<std::size_t>(frame.size.width);
    const auto height = static_cast<std::size_t>(frame.size.height);
    frame.luma.resize(width * height);
    for (std::size_t i = 0; i < frame.luma.size(); ++i) {
        frame.luma[i] = StudioLuma(ycc[i * kYccComponents]);
    }
    const std::size_t halfWidth = width / 2;
    frame.blue.resize(halfWidth * (height / 2));
    frame.red.resize(frame.blue.size());
    for (std::size_t y = 0; y < height / 2; ++y) {
        for (std::size_t x = 0; x < halfWidth; ++x) {
            // First byte of the block: at width 4, block (1, 1) starts at pixel 2 * 4 + 2 = 10, so
            // at byte 30.
            const std::size_t topLeft = (2 * y * width + 2 * x) * kYccComponents;
            const std::size_t below = width * kYccComponents;
            const auto mean = [&](std::size_t component) {
                const std::size_t at = topLeft + component;
                // Dividing by 4.0 keeps the fraction for the single rounding in StudioDifference:
                // 100, 101, 102 and 104 average 101.75 and give 105, where a whole 101 would give
                // 104.
                return (ycc[at] + ycc[at + kYccComponents] + ycc[at + below] +
                        ycc[at + below + kYccComponents]) /
                       4.0;
            };
            frame.blue[y * halfWidth + x] = StudioDifference(mean(1));
            frame.red[y * halfWidth + x] = StudioDifference(mean(2));
        }
    }
    return frame;
}

double PsnrOf(const YuvFrame& frame, std::uint64_t squaredError) {
    if (squaredError == 0) return std::numeric_limits<double>::infinity();
    const auto samples =
        static_cast<double>(frame.luma.size() + frame.blue.size() + frame.red.size());
    // The mean squared error is squaredError / samples; a mean of 1 gives 10 * log10(65025), about
    // 48.13 dB.
    return 10.0 * std::log10(255.0 * 255.0 * samples / static_cast<double>(squaredError));
}

std::uint64_t SquaredError(const YuvFrame& a, const YuvFrame& b) {
    std::uint64_t sum = 0;
    const auto add = [&sum](const std::vector<std::uint8_t>& x,
                            const std::vector<std::uint8_t>& y) {
        // Planes of unequal length are compared up to the end of the shorter one; the rest adds
        // nothing to the sum.
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            const int difference = int{x[i]} - int{y[i]};
            sum += static_cast<std::uint64_t>(difference * difference);
        }
    };
    add(a.luma, b.luma);
    add(a.blue, b.blue);
    add(a.red, b.red);
    return sum;
}

}  // namespace velmora::logo
