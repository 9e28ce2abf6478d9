// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora::logo {

// How the samples handed to CompressJpeg are laid out: one, three or four bytes a pixel.
enum class JpegSamples { Grey, Rgb, Cmyk };

// How the JPEG stores them.
enum class JpegStorage {
    Baseline,     // the codec's defaults: YCbCr (CMYK as inks), baseline Huffman tables
    Progressive,  // the same in progressive scans
    Rgb,          // three components without colour transform
    Ycck,         // CMYK inks, colour-transformed
};

struct JpegPicture {
    int width;
    int height;
    JpegSamples samples;
    std::span<const std::uint8_t> bytes;  // rows from the top, no padding
};

// The picture as a JPEG of the given quality, encoded by libjpeg. A failure of the codec
// raises velmora::Error: `failureText` followed by ": " and the codec's message.
std::vector<std::uint8_t> CompressJpeg(const JpegPicture& picture, int quality, JpegStorage storage,
                                       const std::string& failureText);

}  // namespace velmora::logo
