// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/SequenceCodeWatch.h"

namespace velmora::mpeg2lib {
namespace {

constexpr std::uint32_t kSequenceHeaderCode = 0x000001B3;
// Width and height take three bytes; the fourth holds the aspect and frame rate codes.
constexpr int kCodeByte = 4;

}  // namespace

void SequenceCodeWatch::See(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        if (codes_) return;
        if (bytesToCodes_ > 0) {
            if (--bytesToCodes_ == 0) codes_ = byte;
            continue;
        }
        lastFour_ = (lastFour_ << 8) | byte;
        if (lastFour_ == kSequenceHeaderCode) bytesToCodes_ = kCodeByte;
    }
}

std::optional<std::uint8_t> SequenceCodeWatch::AspectCode() const {
    if (!codes_) return std::nullopt;
    return static_cast<std::uint8_t>(*codes_ >> 4);
}

std::optional<std::uint8_t> SequenceCodeWatch::FrameRateCode() const {
    if (!codes_) return std::nullopt;
    return static_cast<std::uint8_t>(*codes_ & 0x0F);
}

}  // namespace velmora::mpeg2lib
