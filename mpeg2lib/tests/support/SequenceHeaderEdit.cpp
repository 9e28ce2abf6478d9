// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/SequenceHeaderEdit.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velmora::mpeg2lib::testing {
namespace {

constexpr std::array<std::uint8_t, 4> kSequenceHeaderCode{0x00, 0x00, 0x01, 0xB3};
// Counted from the start code.
constexpr std::size_t kSizeBytes = 4;
// One byte carries two codes, the aspect ratio above and the frame rate below, so a change to
// either has to keep the other half.
constexpr std::size_t kCodesByte = 7;

std::vector<std::uint8_t>::iterator SequenceHeader(std::vector<std::uint8_t>& stream) {
    const auto header = std::ranges::search(stream, kSequenceHeaderCode).begin();
    // A failed search yields the end, a distance of 0, so this one test catches both an absent
    // start code and a header cut short. At least eight bytes must remain, which covers the
    // offsets 4 to 7 written by the callers.
    if (stream.end() - header <= static_cast<std::ptrdiff_t>(kCodesByte)) {
        throw std::runtime_error("the stream holds no sequence header");
    }
    return header;
}

std::uint8_t& CodesByte(std::vector<std::uint8_t>& stream) {
    return SequenceHeader(stream)[kCodesByte];
}

}  // namespace

std::vector<std::uint8_t> WithAspectCode(std::vector<std::uint8_t> stream, std::uint8_t code) {
    std::uint8_t& codes = CodesByte(stream);
    codes = static_cast<std::uint8_t>((code << 4) | (codes & 0x0F));
    return stream;
}

std::vector<std::uint8_t> WithFrameRateCode(std::vector<std::uint8_t> stream, std::uint8_t code) {
    std::uint8_t& codes = CodesByte(stream);
    codes = static_cast<std::uint8_t>((codes & 0xF0) | (code & 0x0F));
    return stream;
}

std::vector<std::uint8_t> WithPictureSize(std::vector<std::uint8_t> stream, unsigned width,
                                          unsigned height) {
    // The two twelve-bit values share the middle byte: 720 x 576 (0x2D0 x 0x240) is stored as 2D
    // 02 40. Both must be below 4096, since higher bits of the height would run into the width's
    // half.
    const auto size = SequenceHeader(stream) + kSizeBytes;
    size[0] = static_cast<std::uint8_t>(width >> 4);
    size[1] = static_cast<std::uint8_t>(((width & 0x0F) << 4) | (height >> 8));
    size[2] = static_cast<std::uint8_t>(height);
    return stream;
}

}  // namespace velmora::mpeg2lib::testing
