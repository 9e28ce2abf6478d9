#include "logo/StretchPng.h"

#include <png.h>

#include <memory>

#include "common/Error.h"
#include "logo/PictureStretch.h"

namespace velmora::logo {
namespace {

constexpr int kRgbComponents = 3;

[[noreturn]] void RefusePicture(const std::string& name, const std::string& reason) {
    throw Error("Cannot read the PNG picture " + name + ": " + reason);
}

// libpng's reading state, released however reading ends. The simplified interface reports
// every failure through its return value and message, never through a jump or an exit.
struct PngReading {
    png_image image{};
    PngReading() { image.version = PNG_IMAGE_VERSION; }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_image_free(&image); }
};

}  // namespace

std::vector<std::uint8_t> StretchPng(std::span<const std::uint8_t> png, const std::string& name,
                                     FrameSize frame) {
    CheckFrame(name, frame);
    PngReading reading;
    png_image& image = reading.image;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        RefusePicture(name, image.message);
    }
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    if (pixels > kLargestPicturePixels) {
        RefusePicture(name, "the picture has " + std::to_string(image.width) + " x " +
                                std::to_string(image.height) + " pixels, more than the " +
                                std::to_string(kLargestPicturePixels) + " a picture may have");
    }
    image.format = PNG_FORMAT_RGB;
    const std::size_t stride = std::size_t{image.width} * kRgbComponents;
    std::vector<std::uint8_t> rgb(stride * image.height);
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), static_cast<png_int_32>(stride),
                              nullptr) == 0) {
        RefusePicture(name, image.message);
    }

    PictureStretch stretch(static_cast<int>(image.width), static_cast<int>(image.height),
                           frame.width, frame.height);
    for (std::size_t row = 0; row < image.height; ++row) {
        stretch.AddRow(std::span(rgb).subspan(row * stride, stride));
    }
    return EncodeFrame(stretch.Frame(), frame, name);
}

}  // namespace velmora::logo
