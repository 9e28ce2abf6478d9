// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "logo/YuvFrame.h"

namespace velmora::bench {

// Whether the `ffmpeg` program is on the search path (PATH) and lists the mpeg2video
// encoder, so that the bench can compare --fit with it.
bool FfmpegInstalled();

struct ReferenceStill {
    // The command that made it, as "flat, DC 9, intra VLC 1, quantiser 4, matrix x1.37": the
    // matrix shape, the DC precision in bits, the intra code table, the non-linear quantiser
    // scale code and the factor the shape's entries were scaled by.
    std::string settings;
    std::vector<std::uint8_t> stream;
    double psnr;    // as libmpeg2 decodes it, against the frame
    int encodings;  // how many ffmpeg runs the search took, over all commands
};

// The best still of `frame`, by PSNR, that fits `limit` bytes among ffmpeg's mpeg2video
// commands of matrix shape (default, mild, flat) x DC precision (8, 9, 10 bits) x intra code
// table (0, 1), each at the finest quantiser scale code that fits and then with its matrix
// scaled finer to fill the room; nullopt when none fits even at the coarsest code. `work` is
// a private temporary folder for the frame and the stills. A run of ffmpeg that fails throws
// std::runtime_error naming its command line.
std::optional<ReferenceStill> BestFfmpegStill(const logo::YuvFrame& frame, std::uint32_t limit,
                                              const std::filesystem::path& work);

}  // namespace velmora::bench
