// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::logo::testing {

// The fields of an MPEG-2 sequence header and its sequence extension, in stream order.
struct SequenceFields {
    unsigned width = 0;
    unsigned height = 0;
    unsigned aspectRatioCode = 0;
    unsigned frameRateCode = 0;
    unsigned bitRate = 0;  // in units of 400 bits a second
    unsigned vbvBufferSize = 0;
    unsigned constrainedParameters = 0;
    std::vector<unsigned> intraMatrix;     // empty when the header loads none
    std::vector<unsigned> nonIntraMatrix;  // likewise
    unsigned profileAndLevel = 0;
    unsigned progressiveSequence = 0;
    unsigned chromaFormat = 0;
    unsigned widthExtension = 0;
    unsigned heightExtension = 0;
    unsigned bitRateExtension = 0;
    unsigned vbvBufferSizeExtension = 0;
    unsigned lowDelay = 0;
    unsigned frameRateExtensionN = 0;
    unsigned frameRateExtensionD = 0;

    bool operator==(const SequenceFields&) const = default;
};

// The fields of a picture coding extension that say how its blocks are coded.
struct PictureCoding {
    unsigned intraDcPrecision = 0;  // 0 to 3: 8 to 11 bits
    unsigned pictureStructure = 0;  // 3: a frame picture
    unsigned qScaleType = 0;        // 1: the non-linear quantiser scale
    unsigned intraVlcFormat = 0;    // 1: table B.15 for intra blocks
    unsigned alternateScan = 0;

    bool operator==(const PictureCoding&) const = default;
};

// What a still is made of: its start codes in order (slices counted, not listed), the
// first sequence header with its extension, and its pictures.
struct StillHeaders {
    std::vector<std::uint8_t> startCodes;  // without slice codes (0x01 to 0xAF)
    int slices = 0;
    SequenceFields sequence;
    std::vector<unsigned> pictureCodingTypes;   // 1 for intra-coded
    std::vector<PictureCoding> pictureCodings;  // each picture coding extension
    bool endsWithEndCode = false;
};

StillHeaders ReadStillHeaders(std::span<const std::uint8_t> stream);

}  // namespace velmora::logo::testing
