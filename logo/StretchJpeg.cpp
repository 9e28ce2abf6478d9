// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StretchJpeg.h"

#include <sys/stat.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdlib>
#include <optional>

#include "common/Error.h"
#include "common/FileIo.h"
#include "logo/JpegCodecFailure.h"
#include "logo/JpegCompress.h"
#include "logo/PictureStretch.h"

namespace velmora::logo {
namespace {

constexpr int kRgbComponents = 3;
constexpr int kCmykComponents = 4;

// Codec warnings about what surrounds the picture, not about the picture itself: decoding
// goes on past them. Every other warning means damaged or missing picture data, which the
// codec would paper over by filling the rest of the picture with grey; such a picture is
// refused, so that no half-grey logo ends up in a firmware image.
constexpr std::array kHarmlessWarnings{JWRN_JFIF_MAJOR, JWRN_ADOBE_XFORM, JWRN_BOGUS_ICC};

// Warnings (level -1) of damaged data end the work like errors; the harmless ones and the
// codec's trace messages are dropped instead of being printed on stderr.
void OnCodecMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    const int code = info->err->msg_code;
    const bool harmless = std::any_of(kHarmlessWarnings.begin(), kHarmlessWarnings.end(),
                                      [code](J_MESSAGE_CODE warning) { return warning == code; });
    if (!harmless) JumpBack(info);
}

jpeg_error_mgr* InstallFailure(CodecFailure& failure) {
    jpeg_error_mgr* manager = jpeg_std_error(&failure.manager);
    manager->error_exit = JumpBack;
    manager->emit_message = OnCodecMessage;
    return manager;
}

[[noreturn]] void RefusePicture(const std::string& name, const std::string& reason) {
    throw Error("Cannot read the JPEG picture " + name + ": " + reason);
}

}  // namespace

std::optional<std::string> TooManyPixels(std::uint32_t width, std::uint32_t height) {
    if (std::uint64_t{width} * height <= kLargestPicturePixels) return std::nullopt;
    return "the picture has " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(kLargestPicturePixels) +
           " a picture may have";
}

void CheckFrame(const std::string& name, FrameSize frame) {
    const auto fits = [](int side) { return side >= 1 && side <= kLargestFrameSide; };
    if (!fits(frame.width) || !fits(frame.height)) {
        throw Error("Cannot stretch " + name + " to " + std::to_string(frame.width) + " x " +
                    std::to_string(frame.height) + " pixels: a side must be 1 to " +
                    std::to_string(kLargestFrameSide) + " pixels");
    }
}

namespace {

// Lets the codec itself reduce the picture by 1/8, 1/4 or 1/2 while decoding, the most
// that still leaves at least `least` in both axes: a large photograph decodes several times
// faster, and the stretch does the rest of the way.
void ChooseDecodedSize(jpeg_decompress_struct& info, FrameSize least) {
    for (const unsigned int denominator : {8u, 4u, 2u, 1u}) {
        info.scale_num = 1;
        info.scale_denom = denominator;
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= static_cast<JDIMENSION>(least.width) &&
            info.output_height >= static_cast<JDIMENSION>(least.height)) {
            return;
        }
    }
}

// CMYK pictures, as Adobe's programs write them (and say so in their Adobe marker), hold
// the inks inverted: 255 is no ink. Without that marker the inks are taken as they stand.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += kCmykComponents, rgb += kRgbComponents) {
        const int key = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < kRgbComponents; ++c) {
            const int clear = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<std::uint8_t>((clear * key + 127) / 255);
        }
    }
}

}  // namespace

void ReadJpegRows(std::span<const std::uint8_t> jpeg, const std::string& name, FrameSize least,
                  PictureRows& rows) {
    // Everything that has a destructor exists before setjmp, so a jump back from the
    // codec skips none; after the jump only the codec's message is read.
    CodecFailure failure{};
    Decompression decompression;
    jpeg_decompress_struct& info = decompression.info;
    std::vector<std::uint8_t> decodedRow;
    std::vector<std::uint8_t> rgbRow;

    info.err = InstallFailure(failure);
    if (setjmp(failure.jump) != 0) RefusePicture(name, failure.message);

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    if (const std::optional<std::string> refusal =
            TooManyPixels(info.image_width, info.image_height)) {
        RefusePicture(name, *refusal);
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;  // the codec turns grey into RGB itself
    ChooseDecodedSize(info, least);
    jpeg_start_decompress(&info);

    const JDIMENSION width = info.output_width;
    rows.Start(static_cast<int>(width), static_cast<int>(info.output_height));
    decodedRow.resize(std::size_t{width} * static_cast<std::size_t>(info.output_components));
    rgbRow.resize(std::size_t{width} * kRgbComponents);
    while (info.output_scanline < info.output_height) {
        JSAMPROW scanline[1] = {decodedRow.data()};
        jpeg_read_scanlines(&info, scanline, 1);
        if (cmyk) {
            CmykToRgb(decodedRow.data(), rgbRow.data(), width, info.saw_Adobe_marker != FALSE);
            rows.AddRow(rgbRow);
        } else {
            rows.AddRow(decodedRow);
        }
    }
    // Reads on to the end of the picture, so that damage after the last row is found too.
    jpeg_finish_decompress(&info);
}

std::vector<std::uint8_t> EncodeFrame(const std::vector<std::uint8_t>& rgb, FrameSize frame,
                                      const std::string& name) {
    return CompressJpeg({frame.width, frame.height, JpegSamples::Rgb, rgb}, kStretchedJpegQuality,
                        JpegStorage::Baseline, "Cannot write the stretched picture of " + name);
}

std::vector<std::uint8_t> StretchJpeg(std::span<const std::uint8_t> jpeg, const std::string& name,
                                      FrameSize frame) {
    CheckFrame(name, frame);
    AreaStretchRows stretched(frame.width, frame.height);
    ReadJpegRows(jpeg, name, frame, stretched);
    return EncodeFrame(stretched.Frame(), frame, name);
}

std::vector<std::uint8_t> StretchJpeg(const std::string& fileName, FrameSize frame) {
    CheckFrame(fileName, frame);
    // The size is told before reading, so an outsized file is never loaded; a name that is
    // no regular file passes here and is refused by the read itself.
    struct stat status {};
    if (::stat(fileName.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > kLargestPictureFile) {
        RefusePicture(fileName, "the file is larger than " +
                                    std::to_string(kLargestPictureFile >> 20) + " MiB");
    }
    return StretchJpeg(ReadFileBytes(fileName), fileName, frame);
}

}  // namespace velmora::logo
