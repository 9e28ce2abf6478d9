// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace velmora::mpeg2lib {

// Finds the first sequence header (00 00 01 B3) in stream bytes that arrive chunk by chunk
// and keeps its aspect ratio and frame rate codes. The decoder reports only the pixel shape
// and frame period it derives from them, which cannot be turned back into the codes.
class SequenceCodeWatch {
  public:
    void See(std::span<const std::uint8_t> bytes);

    // The codes (high and low four bits of the header's fourth byte after the start code),
    // once seen.
    std::optional<std::uint8_t> AspectCode() const;
    std::optional<std::uint8_t> FrameRateCode() const;

  private:
    std::uint32_t lastFour_ = 0xFFFFFFFF;
    int bytesToCodes_ = 0;  // counts down to the byte that holds the codes
    std::optional<std::uint8_t> codes_;
};

}  // namespace velmora::mpeg2lib
