// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "logo/YuvFrame.h"

namespace velmora::logo {

// The quantiser scale codes a still may be encoded at, on MPEG-2's non-linear scale as
// mpeg2enc's stills use it: code 1 is scale 1, which keeps the most detail; 28 is scale 88,
// the coarsest libavcodec encodes at on that scale.
inline constexpr int kFinestQuantiser = 1;
inline constexpr int kCoarsestQuantiser = 28;

struct EncodedStill {
    int quantiser;                     // the scale code it was coded at
    std::vector<std::uint8_t> stream;  // the whole MPEG-2 still, sequence end code last
    std::uint64_t squaredError;        // of the picture it decodes to, against the frame
};

// Encodes the frame in-process with libavcodec's MPEG-2 encoder into a still of the kind
// the receiver's decoder takes from mpeg2enc: a sequence header and extension with the same
// fields as mpeg2enc's (the frame's size, square pixels, 25 frames a second, Main profile at
// Main level, progressive, 4:2:0; only the bit rate and the buffer size differ), a sequence
// display extension for PAL, a closed group of pictures, one intra-coded frame picture at
// the given quantiser scale code, and the sequence end code. Raises velmora::Error when
// libavcodec cannot be loaded or fails.
EncodedStill EncodeStill(const YuvFrame& frame, int quantiser);

}  // namespace velmora::logo
