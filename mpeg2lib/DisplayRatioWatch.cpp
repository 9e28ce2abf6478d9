// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/DisplayRatioWatch.h"

namespace velmora::mpeg2lib {
namespace {

constexpr std::uint32_t kSequenceHeaderCode = 0x000001B3;
// Width and height take three bytes; the fourth holds the aspect and frame rate codes.
constexpr int kCodeByte = 4;

}  // namespace

void DisplayRatioWatch::See(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        if (code_) return;
        if (bytesToCode_ > 0) {
            if (--bytesToCode_ == 0) code_ = static_cast<std::uint8_t>(byte >> 4);
            continue;
        }
        lastFour_ = (lastFour_ << 8) | byte;
        if (lastFour_ == kSequenceHeaderCode) bytesToCode_ = kCodeByte;
    }
}

}  // namespace velmora::mpeg2lib
