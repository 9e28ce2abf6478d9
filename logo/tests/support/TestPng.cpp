// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/tests/support/TestPng.h"

#include <png.h>

#include <stdexcept>

namespace velmora::logo::testing {

std::vector<std::uint8_t> EncodeTestPng(int width, int height,
                                        const std::function<Colour(int, int)>& paint) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = paint(x, y);
            pixels.insert(pixels.end(), {c.red, c.green, c.blue});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> png(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    png.resize(size);
    return png;
}

}  // namespace velmora::logo::testing
