// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/tests/support/TestPng.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>
#include <utility>

namespace velmora::logo::testing {

// Builds PNG files in memory through libpng by two separate routes. EncodeTestPng paints 8-bit RGB
// pixels and passes them to WriteSimplifiedPng, which uses libpng's simplified interface and turns
// a zero result into an exception. WriteTestPng uses the row interface instead: it packs samples
// into rows, while a PngWriting object holds the libpng structures, the rows and the growing
// output. On that route libpng reports errors through a long jump back into WriteTestPng, which
// then throws the saved message.
std::vector<std::uint8_t> WriteSimplifiedPng(png_image& image, const void* buffer,
                                             const void* colours) {
    png_alloc_size_t size = 0;
    // This first pass has no output buffer and only sets size. The second pass takes size as the
    // buffer's capacity and leaves the byte count written in it.
    if (png_image_write_get_memory_size(image, size, 0, buffer, 0, colours) == 0) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> png(size);
    // The row stride of 0 tells libpng that the rows follow each other without padding.
    if (png_image_write_to_memory(&image, png.data(), &size, 0, buffer, 0, colours) == 0) {
        throw std::runtime_error(image.message);
    }
    png.resize(size);
    return png;
}

std::vector<std::uint8_t> EncodeTestPng(int width, int height,
                                        const std::function<Colour(int, int)>& paint) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = paint(x, y);
            // Rows run from the top and pixels from the left, three bytes each, so the buffer
            // matches PNG_FORMAT_RGB with no gaps.
            pixels.insert(pixels.end(), {c.red, c.green, c.blue});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return WriteSimplifiedPng(image, pixels.data());
}

}  // namespace velmora::logo::testing

namespace velmora::logo::testing {
namespace {

// The libpng structures of one file being written, released however the writing ends.
struct PngWriting {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> file;
    std::string reason;
    std::vector<std::vector<png_byte>> rows;  // here, not in the function that sets the jump
    std::vector<png_bytep> rowPointers;

    // libpng keeps this object's address for both callbacks, so the object must stay where it was
    // constructed.
    PngWriting() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, nullptr);
        if (png != nullptr) info = png_create_info_struct(png);
        if (info == nullptr) throw std::runtime_error("libpng: out of memory");
        png_set_write_fn(png, this, Append, nullptr);
    }
    ~PngWriting() { png_destroy_write_struct(&png, &info); }

    // libpng does not allow an error handler to return. The message is copied first because the
    // jump carries only a number.
    [[noreturn]] static void OnError(png_structp png, png_const_charp message) {
        static_cast<PngWriting*>(png_get_error_ptr(png))->reason = message;
        png_longjmp(png, 1);
    }
    static void Append(png_structp png, png_bytep data, std::size_t length) {
        std::vector<std::uint8_t>& file = static_cast<PngWriting*>(png_get_io_ptr(png))->file;
        file.insert(file.end(), data, data + length);
    }
};

// One row of samples as the file holds them: below 8 bits packed from the high bits of each
// byte, 16 bits big-endian.
std::vector<png_byte> PackedRow(const std::uint16_t* samples, std::size_t count, int bitDepth) {
    std::vector<png_byte> row;
    if (bitDepth == 16) {
        for (std::size_t i = 0; i < count; ++i) {
            row.insert(row.end(), {static_cast<png_byte>(samples[i] >> 8),
                                   static_cast<png_byte>(samples[i] & 0xFF)});
        }
        return row;
    }
    const std::size_t perByte = 8 / static_cast<std::size_t>(bitDepth);
    // Rounds up so that a partly filled last byte is kept: 5 samples of 2 bits take (5 + 3) / 4 =
    // 2 bytes.
    row.resize((count + perByte - 1) / perByte);
    for (std::size_t i = 0; i < count; ++i) {
        // At 2 bits the shifts run 6, 4, 2, 0, so samples 3, 0, 1, 2 become 0xC6. A sample above
        // the depth's range would spill into its neighbour's bits.
        const int shift = 8 - bitDepth * static_cast<int>(i % perByte + 1);
        row[i / perByte] = static_cast<png_byte>(row[i / perByte] | samples[i] << shift);
    }
    return row;
}

}  // namespace

std::vector<std::uint8_t> WriteTestPng(int width, int height, const PngStorage& storage,
                                       const std::vector<std::uint16_t>& samples) {
    PngWriting writing;
    // An error in the libpng calls below lands here with a non-zero value, and the throw then
    // releases everything writing owns.
    if (setjmp(png_jmpbuf(writing.png)) != 0) throw std::runtime_error(writing.reason);
    png_structp png = writing.png;
    png_infop info = writing.info;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 storage.bitDepth, storage.colourType,
                 storage.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (storage.gamma) png_set_gAMA(png, info, *storage.gamma);
    if (storage.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (!storage.palette.empty()) {
        png_set_PLTE(png, info, storage.palette.data(), static_cast<int>(storage.palette.size()));
    }
    if (!storage.paletteAlpha.empty() || storage.transparent) {
        // One call serves both kinds of transparency: alpha entries with their count for a
        // palette, or a single colour for grey and RGB.
        png_set_tRNS(png, info, storage.paletteAlpha.data(),
                     static_cast<int>(storage.paletteAlpha.size()),
                     storage.transparent ? &*storage.transparent : nullptr);
    }
    // The channel count comes from the header set above, so png_set_IHDR has to run first. A
    // palette picture has one channel, its index.
    const std::size_t perRow =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(png_get_channels(png, info));
    // Checked before the pointer arithmetic below, which would otherwise read past a short sample
    // vector.
    if (samples.size() != perRow * static_cast<std::size_t>(height)) {
        throw std::runtime_error("WriteTestPng: the samples do not fill the picture");
    }
    for (int y = 0; y < height; ++y) {
        writing.rows.push_back(PackedRow(samples.data() + static_cast<std::size_t>(y) * perRow,
                                         perRow, storage.bitDepth));
        // The pointer stays valid when rows grows, since moving an inner vector keeps its heap
        // buffer.
        writing.rowPointers.push_back(writing.rows.back().data());
    }
    png_set_rows(png, info, writing.rowPointers.data());
    // No transform is applied, as PackedRow has already produced the file's bit and byte order.
    // For Adam7, libpng picks each pass out of these full rows.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return std::move(writing.file);
}

}  // namespace velmora::logo::testing
