// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FramePng.h"

#include <memory>
#include <span>

#include "common/FileReplace.h"
#include "logo/PngImage.h"

namespace velmora::cli {

void WriteFramePng(const std::uint8_t* frame, int width, int height, const std::string& path,
                   const std::string& input) {
    logo::PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_BGR;
    // A negative stride tells libpng that the bottom line comes first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    // The picture is encoded in memory and written by WriteOutputFile: a file that cannot be
    // written is then told in the same words as for every other output, a failure leaves an
    // older picture of that name whole, and the PNG library never meets a failing file to
    // complain about.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    const auto encoded = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    png.Require(
        png_image_write_to_memory(&png.image, encoded.get(), &size, 0, frame, stride, nullptr),
        "Cannot write " + path);
    WriteOutputFile(path, std::span(encoded.get(), size), input);
}

}  // namespace velmora::cli
