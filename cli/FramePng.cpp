// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FramePng.h"

#include "logo/PngImage.h"

namespace velmora::cli {

// Encodes a raw bottom-up frame through libpng's simplified API, in one pass into a buffer sized
// for the worst case.
std::vector<std::uint8_t> FramePng(const std::uint8_t* frame, int width, int height) {
    logo::PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_BGR;
    // A negative stride tells libpng that the bottom line comes first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    // This is an upper bound. The write call takes size as the buffer's capacity and sets it to
    // the bytes written, so the resize must follow it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    std::vector<std::uint8_t> encoded(size);
    png.Require(
        png_image_write_to_memory(&png.image, encoded.data(), &size, 0, frame, stride, nullptr),
        "Cannot encode the picture as PNG");
    encoded.resize(size);
    return encoded;
}

}  // namespace velmora::cli
