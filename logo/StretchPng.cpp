// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StretchPng.h"

#include "common/Error.h"
#include "logo/PictureStretch.h"
#include "logo/PngImage.h"

namespace velmora::logo {
namespace {

constexpr int kRgbComponents = 3;

}  // namespace

void ReadPngRows(std::span<const std::uint8_t> png, const std::string& name, PictureRows& rows) {
    const std::string failure = "Cannot read the PNG picture " + name;
    PngImage reading;
    png_image& image = reading.image;
    reading.Require(png_image_begin_read_from_memory(&image, png.data(), png.size()), failure);
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    if (pixels > kLargestPicturePixels) {
        throw Error(failure + ": the picture has " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + " pixels, more than the " +
                    std::to_string(kLargestPicturePixels) + " a picture may have");
    }
    image.format = PNG_FORMAT_RGB;
    const std::size_t stride = std::size_t{image.width} * kRgbComponents;
    std::vector<std::uint8_t> rgb(stride * image.height);
    const png_color black{0, 0, 0};
    reading.Require(
        png_image_finish_read(&image, &black, rgb.data(), static_cast<png_int_32>(stride), nullptr),
        failure);

    rows.Start(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t row = 0; row < image.height; ++row) {
        rows.AddRow(std::span(rgb).subspan(row * stride, stride));
    }
}

std::vector<std::uint8_t> StretchPng(std::span<const std::uint8_t> png, const std::string& name,
                                     FrameSize frame) {
    CheckFrame(name, frame);
    AreaStretchRows stretched(frame.width, frame.height);
    ReadPngRows(png, name, stretched);
    return EncodeFrame(stretched.Frame(), frame, name);
}

}  // namespace velmora::logo
