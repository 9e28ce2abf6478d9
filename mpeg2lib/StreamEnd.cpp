// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/StreamEnd.h"

#include <algorithm>

namespace velmora::mpeg2lib {
namespace {

// Keeps a sliding window of the last four bytes fed and matches its tail against the beginnings of
// the end code, so only the missing bytes are handed back.
constexpr std::array<std::uint8_t, 4> kSequenceEndCode{0x00, 0x00, 0x01, 0xB7};

}  // namespace

void StreamEnd::See(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes.last(std::min(bytes.size(), kCodeBytes))) {
        if (held_ == kCodeBytes) {
            std::shift_left(last_.begin(), last_.end(), 1);
            --held_;
        }
        last_[held_++] = byte;
    }
}

std::span<const std::uint8_t> StreamEnd::EndCodeRest() const {
    const std::span<const std::uint8_t> code(kSequenceEndCode);
    // The longest beginning has to win: after 05 07 00 00, two bytes match and 01 B7 is left,
    // while trying one byte first would give 00 01 B7.
    for (std::size_t begun = std::min(held_, kCodeBytes); begun > 0; --begun) {
        if (std::equal(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(begun),
                       last_.begin() + static_cast<std::ptrdiff_t>(held_ - begun))) {
            return code.subspan(begun);
        }
    }
    return code;
}

}  // namespace velmora::mpeg2lib
