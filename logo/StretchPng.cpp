// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StretchPng.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "common/Error.h"
#include "logo/PictureStretch.h"

namespace velmora::logo {
namespace {

// Reads one PNG picture from memory with libpng's row interface, handing its rows over one
// at a time as they are decoded. libpng tells a failure by jumping back to Read, which raises
// it as one velmora::Error; warnings are dropped, as libpng's simplified interface drops them.
class PngRowReader {
  public:
    PngRowReader(std::span<const std::uint8_t> png, std::string failure)
        : bytes_(png), failure_(std::move(failure)) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ == nullptr) {
            png_destroy_read_struct(&png_, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(png_, this, ReadBytes);
    }
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;
    ~PngRowReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    void Read(PictureRows& rows) {
        // Everything the jump back may leave behind lives in *this, not in this function.
        if (setjmp(png_jmpbuf(png_)) != 0) throw Error(failure_ + ": " + reason_.data());
        png_set_benign_errors(png_, 1);
        png_read_info(png_, info_);
        CheckSize();
        const int passes = RequestRgb();
        png_read_update_info(png_, info_);
        if (passes == 1) {
            ReadRows(rows);
        } else {
            ReadInterlaced(passes, rows);
        }
    }

  private:
    // The refusals come from the header alone, before anything of the picture's size is
    // allocated.
    void CheckSize() const {
        const png_uint_32 width = png_get_image_width(png_, info_);
        const png_uint_32 height = png_get_image_height(png_, info_);
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        if (const std::optional<std::string> refusal = TooManyPixels(width, height)) {
            throw Error(failure_ + ": " + *refusal);
        }
        if (std::max(width, height) > kLargestPngSide) {
            throw Error(failure_ + ": the picture has " + size +
                        " pixels, a side longer than the " + std::to_string(kLargestPngSide) +
                        " a picture may have");
        }
        if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE &&
            std::uint64_t{width} * height > kLargestInterlacedPngPixels) {
            throw Error(failure_ + ": the picture is interlaced and has " + size +
                        " pixels, more than the " + std::to_string(kLargestInterlacedPngPixels) +
                        " an interlaced picture may have");
        }
    }

    // Asks for 8-bit RGB rows by the transforms libpng's simplified interface chooses for
    // them, transparency laid onto black: palette, grey and tRNS expanded, 16-bit samples
    // scaled down, colours corrected from the file's gamma to sRGB. A file that tells no
    // gamma (no gAMA, no sRGB chunk) is taken as sRGB whatever its depth, as viewers show
    // it; primaries (cHRM) and ICC profiles are not applied, at any depth. Returns the
    // number of passes the rows come in: 1, or 7 for an interlaced picture.
    int RequestRgb() {
        const png_byte colourType = png_get_color_type(png_, info_);
        png_set_expand(png_);
        if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
        png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
        if (png_get_bit_depth(png_, info_) == 16) png_set_scale_16(png_);
        if ((colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
            png_get_valid(png_, info_, PNG_INFO_tRNS) != 0) {
            const png_color_16 black{};
            png_set_background_fixed(png_, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, 0);
        }
        return png_set_interlace_handling(png_);
    }

    // Each row goes to `rows` as soon as it is decoded: only one row is ever held.
    void ReadRows(PictureRows& rows) {
        const png_uint_32 height = png_get_image_height(png_, info_);
        rows.Start(static_cast<int>(png_get_image_width(png_, info_)), static_cast<int>(height));
        row_.resize(png_get_rowbytes(png_, info_));
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png_, row_.data(), nullptr);
            rows.AddRow(row_);
        }
    }

    // Adam7 spreads every row over the seven passes, so no row is whole before the last
    // one: an interlaced picture (at most kLargestInterlacedPngPixels) is held whole.
    void ReadInterlaced(int passes, PictureRows& rows) {
        const png_uint_32 height = png_get_image_height(png_, info_);
        const std::size_t stride = png_get_rowbytes(png_, info_);
        row_.resize(stride * height);
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < height; ++y) {
                png_read_row(png_, row_.data() + y * stride, nullptr);
            }
        }
        rows.Start(static_cast<int>(png_get_image_width(png_, info_)), static_cast<int>(height));
        for (png_uint_32 y = 0; y < height; ++y) {
            rows.AddRow(std::span(row_).subspan(y * stride, stride));
        }
    }

    [[noreturn]] static void OnError(png_structp png, png_const_charp message) {
        auto& reader = *static_cast<PngRowReader*>(png_get_error_ptr(png));
        std::strncpy(reader.reason_.data(), message, reader.reason_.size() - 1);
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}

    static void ReadBytes(png_structp png, png_bytep data, std::size_t length) {
        auto& reader = *static_cast<PngRowReader*>(png_get_io_ptr(png));
        if (length > reader.bytes_.size() - reader.read_) png_error(png, "read beyond end of data");
        std::memcpy(data, reader.bytes_.data() + reader.read_, length);
        reader.read_ += length;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t read_ = 0;
    std::string failure_;
    std::array<char, 256> reason_{};
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::vector<std::uint8_t> row_;  // one row, or an interlaced picture whole
};

}  // namespace

void ReadPngRows(std::span<const std::uint8_t> png, const std::string& name, PictureRows& rows) {
    PngRowReader reader(png, "Cannot read the PNG picture " + name);
    reader.Read(rows);
}

std::vector<std::uint8_t> StretchPng(std::span<const std::uint8_t> png, const std::string& name,
                                     FrameSize frame) {
    CheckFrame(name, frame);
    AreaStretchRows stretched(frame.width, frame.height);
    ReadPngRows(png, name, stretched);
    return EncodeFrame(stretched.Frame(), frame, name);
}

}  // namespace velmora::logo
