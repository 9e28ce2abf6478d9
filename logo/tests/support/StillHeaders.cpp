// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/tests/support/StillHeaders.h"

#include <algorithm>
#include <cstddef>

#include "decoder/LogoTargets.h"

namespace velmora::logo::testing {
namespace {

// Scans an MPEG-2 stream for start codes and gathers header fields that tests can compare.
// ReadStillHeaders finds each 00 00 01 prefix, counts slices, lists the other codes in order, and
// hands the bytes after the code to a BitReader. The field readers then consume bits strictly in
// stream order, so their statements cannot be reordered, and a bit that is not kept must still be
// read.
constexpr std::uint8_t kPictureStart = 0x00;
constexpr std::uint8_t kLastSliceStart = 0xAF;
constexpr std::uint8_t kSequenceHeader = 0xB3;
constexpr std::uint8_t kExtension = 0xB5;
constexpr unsigned kSequenceExtensionId = 1;
constexpr unsigned kPictureCodingExtensionId = 8;
constexpr int kMatrixEntries = 64;

// Reads bits from the most significant bit of the first byte; past the end reads zeros.
class BitReader {
  public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    unsigned Read(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++bit_) {
            const std::size_t at = bit_ / 8;
            // The byte's top bit comes first: bit 12 is in byte 1, shifted right by 7 - 4 = 3.
            const unsigned next = at < bytes_.size() ? (bytes_[at] >> (7 - bit_ % 8)) & 1u : 0u;
            value = (value << 1) | next;
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t bit_ = 0;
};

// Takes the reader by reference so that the second matrix starts where the first ended: one bit
// further on if its flag was 0, otherwise 1 + 64 * 8 = 513 bits. Entries stay in stream order.
std::vector<unsigned> ReadMatrix(BitReader& bits) {
    if (bits.Read(1) == 0) return {};
    std::vector<unsigned> matrix;
    for (int i = 0; i < kMatrixEntries; ++i) matrix.push_back(bits.Read(8));
    return matrix;
}

void ReadSequenceHeader(BitReader bits, SequenceFields& s) {
    // Bytes 2D 02 40 give 0x2D0 = 720 and 0x240 = 576.
    s.width = bits.Read(12);
    s.height = bits.Read(12);
    s.aspectRatioCode = bits.Read(4);
    s.frameRateCode = bits.Read(4);
    s.bitRate = bits.Read(18);
    bits.Read(1);  // marker
    s.vbvBufferSize = bits.Read(10);
    s.constrainedParameters = bits.Read(1);
    s.intraMatrix = ReadMatrix(bits);
    s.nonIntraMatrix = ReadMatrix(bits);
}

// Expects the reader just past the four-bit extension id, which the caller has consumed to choose
// this branch.
void ReadSequenceExtension(BitReader bits, SequenceFields& s) {
    s.profileAndLevel = bits.Read(8);
    s.progressiveSequence = bits.Read(1);
    s.chromaFormat = bits.Read(2);
    s.widthExtension = bits.Read(2);
    s.heightExtension = bits.Read(2);
    s.bitRateExtension = bits.Read(12);
    bits.Read(1);  // marker
    s.vbvBufferSizeExtension = bits.Read(8);
    s.lowDelay = bits.Read(1);
    s.frameRateExtensionN = bits.Read(2);
    s.frameRateExtensionD = bits.Read(5);
}

}  // namespace

StillHeaders ReadStillHeaders(std::span<const std::uint8_t> stream) {
    StillHeaders headers;
    bool sequenceSeen = false;
    // Adding to i rather than subtracting from the size keeps streams under four bytes from
    // wrapping round.
    for (std::size_t i = 0; i + 3 < stream.size(); ++i) {
        if (stream[i] != 0 || stream[i + 1] != 0 || stream[i + 2] != 1) continue;
        const std::uint8_t code = stream[i + 3];
        const std::span<const std::uint8_t> body = stream.subspan(i + 4);
        // With the loop's own increment this resumes right after the code byte.
        i += 3;
        if (code > kPictureStart && code <= kLastSliceStart) {
            ++headers.slices;
            continue;
        }
        headers.startCodes.push_back(code);
        BitReader bits(body);
        if (code == kSequenceHeader && !sequenceSeen) {
            ReadSequenceHeader(bits, headers.sequence);
        } else if (code == kPictureStart) {
            bits.Read(10);  // temporal reference
            headers.pictureCodingTypes.push_back(bits.Read(3));
        } else if (code == kExtension) {
            const unsigned id = bits.Read(4);
            if (id == kSequenceExtensionId && !sequenceSeen) {
                ReadSequenceExtension(bits, headers.sequence);
                // Set by the extension, not the header, so header and extension are both read
                // before later repeats are ignored; those still appear in startCodes.
                sequenceSeen = true;
            } else if (id == kPictureCodingExtensionId) {
                PictureCoding coding;
                bits.Read(16);  // f codes
                coding.intraDcPrecision = bits.Read(2);
                coding.pictureStructure = bits.Read(2);
                bits.Read(3);  // top field first, frame prediction and DCT, concealment vectors
                coding.qScaleType = bits.Read(1);
                coding.intraVlcFormat = bits.Read(1);
                coding.alternateScan = bits.Read(1);
                headers.pictureCodings.push_back(coding);
            }
        }
    }
    const auto& end = decoder::kSequenceEndCode;
    // The size test must come first, since the subtraction below would otherwise step before the
    // stream's beginning.
    headers.endsWithEndCode = stream.size() >= end.size() &&
                              std::equal(end.begin(), end.end(), stream.end() - end.size());
    return headers;
}

}  // namespace velmora::logo::testing
