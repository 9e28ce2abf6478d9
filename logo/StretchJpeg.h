// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "logo/PictureRows.h"

namespace velmora::logo {

// The size, in pixels, a chosen picture is stretched to.
struct FrameSize {
    int width;
    int height;
};

// The full PAL frame the encoder turns into a logo.
inline constexpr FrameSize kEncoderFrame{720, 576};

// Every stretched picture is written as a baseline colour JPEG of this quality.
inline constexpr int kStretchedJpegQuality = 90;

// Limits that keep a hostile or broken picture from taking the machine's memory: a JPEG
// header may claim up to 65,500 x 65,500 pixels in a file of a few hundred bytes.
inline constexpr std::size_t kLargestPictureFile = 256u << 20;  // bytes
inline constexpr std::uint64_t kLargestPicturePixels = 100'000'000;
inline constexpr int kLargestFrameSide = 4096;

// Why a picture whose header claims width x height pixels is refused for their number: "the
// picture has W x H pixels, more than the 100000000 a picture may have"; none when it is not.
std::optional<std::string> TooManyPixels(std::uint32_t width, std::uint32_t height);

// Reads the JPEG picture `fileName`, stretches it to exactly `frame` (each axis on its own:
// the aspect ratio is not kept, nothing is cropped, no border is added) and returns the
// result as a baseline colour JPEG of quality 90. Greyscale pictures come out as colour
// JPEGs of the same greys; CMYK and YCCK pictures are converted to RGB.
//
// A file that cannot be read, or that the JPEG codec cannot decode completely (not a
// JPEG, cut short, damaged data, too large), raises velmora::Error naming the file with
// the reason, e.g. "Cannot read the JPEG picture /home/ann/logo.jpg: Not a JPEG file:
// starts with 0x89 0x50".
std::vector<std::uint8_t> StretchJpeg(const std::string& fileName, FrameSize frame);

// The same for a picture already in memory; `name` stands for it in error texts.
std::vector<std::uint8_t> StretchJpeg(std::span<const std::uint8_t> jpeg, const std::string& name,
                                      FrameSize frame);

// Decodes the JPEG picture `jpeg` (`name` stands for it in error texts) into `rows`, the
// codec reducing it by 1/2, 1/4 or 1/8 on the way where it stays at least `least` in both
// axes. Greyscale comes out as the same greys in RGB; CMYK and YCCK are converted to RGB.
// Raises velmora::Error, as StretchJpeg does, for a picture the codec cannot decode whole.
void ReadJpegRows(std::span<const std::uint8_t> jpeg, const std::string& name, FrameSize least,
                  PictureRows& rows);

// Refuses a frame with a side below 1 or above kLargestFrameSide pixels: velmora::Error
// naming `name`.
void CheckFrame(const std::string& name, FrameSize frame);

// The stretched frame `rgb` (frame.height rows from the top of frame.width pixels, three
// bytes a pixel) as the baseline colour JPEG of quality 90 that every stretched picture is
// written as, whatever kind of picture it was made from. A failure of the codec raises
// velmora::Error naming `name`.
std::vector<std::uint8_t> EncodeFrame(const std::vector<std::uint8_t>& rgb, FrameSize frame,
                                      const std::string& name);

}  // namespace velmora::logo
