// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "logo/IntraMatrices.h"
#include "logo/YuvFrame.h"

namespace velmora::logo {

// The quantiser scale codes a still may be encoded at, on MPEG-2's non-linear scale as
// mpeg2enc's stills use it: code 1 is scale 1, which keeps the most detail; 28 is scale 88,
// the coarsest libavcodec encodes at on that scale.
inline constexpr int kFinestQuantiser = 1;
inline constexpr int kCoarsestQuantiser = 28;

// The non-linear quantiser scale of each scale code (index 0 unused).
inline constexpr std::array<int, kCoarsestQuantiser + 1> kQuantiserScales{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20,
    22, 24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88};

// The scale code of a quantiser scale; in a constant expression, a scale that no code has
// does not compile.
constexpr int QuantiserOfScale(int scale) {
    for (int code = kFinestQuantiser; code <= kCoarsestQuantiser; ++code) {
        if (kQuantiserScales[code] == scale) return code;
    }
    throw "no scale code has that scale";
}

// How a still is coded.
struct StillSettings {
    int quantiser = 2;  // scale code
    IntraMatrix matrix = MatrixShapeOf(MatrixShape::Default).entries;
    int dcPrecision = 8;   // bits of the intra DC coefficients: 8, 9 or 10
    bool intraVlc = true;  // the intra pictures' own code table (B.15) for the coefficients
};

struct EncodedStill {
    int quantiser;                     // the scale code it was coded at
    std::vector<std::uint8_t> stream;  // the whole MPEG-2 still, sequence end code last
    std::uint64_t squaredError;        // of the picture it decodes to, against the frame
};

// Encodes the frame in-process with libavcodec's MPEG-2 encoder into a still of the kind
// the receiver's decoder takes from mpeg2enc: a sequence header and extension with the same
// fields as mpeg2enc's (the frame's size, square pixels, 25 frames a second, Main profile at
// Main level, progressive, 4:2:0; only the bit rate and the buffer size differ), a sequence
// display extension for PAL, a closed group of pictures, one intra-coded frame picture coded
// as `settings` say, and the sequence end code. An intra matrix other than the default one
// is loaded in the sequence header; a DC precision above 8 bits and the intra code table are
// told in the picture coding extension. `threads` share the rows of macroblocks among them;
// the still is the same however many there are. Raises velmora::Error when libavcodec cannot
// be loaded or fails.
EncodedStill EncodeStill(const YuvFrame& frame, const StillSettings& settings, int threads = 1);

}  // namespace velmora::logo
