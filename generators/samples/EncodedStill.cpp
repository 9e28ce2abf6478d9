// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/EncodedStill.h"

#include <algorithm>

#include "common/Error.h"
#include "common/FileIo.h"
#include "decoder/LogoTargets.h"

namespace velmora::samples {

// The checks run from the most basic to the most specific, so the error names the first thing
// wrong with the file; the bytes are returned unchanged.
std::vector<std::uint8_t> ReadEncodedStill(const std::string& fileName, std::uint32_t sizeLimit) {
    std::vector<std::uint8_t> still = ReadFileBytes(fileName);
    const auto& header = decoder::kSequenceHeaderCode;
    // The size is tested first because std::equal reads header.size() bytes from the still; this
    // also refuses an empty file.
    if (still.size() < header.size() || !std::equal(header.begin(), header.end(), still.begin())) {
        throw Error(fileName +
                    " is not an MPEG-2 still: it does not begin with a sequence header "
                    "(00 00 01 B3); check the encoder's output");
    }
    // A still of exactly sizeLimit bytes is accepted.
    if (still.size() > sizeLimit) {
        throw Error(fileName + " holds " + std::to_string(still.size()) + " bytes, more than the " +
                    std::to_string(sizeLimit) +
                    " its logo chunk can take; draw a smoother picture");
    }
    if (decoder::CarriesLogoMarker(still, decoder::kLogoMarkerOffset)) {
        throw Error(fileName +
                    " carries \"TMPG\" at offset 0x60; the logo view refuses to "
                    "decode such a logo");
    }
    return still;
}

}  // namespace velmora::samples
