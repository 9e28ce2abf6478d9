// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace velmora::mpeg2lib {

// Finds the first sequence header (00 00 01 B3) in stream bytes that arrive chunk by chunk
// and keeps its aspect ratio code. The decoder reports only the pixel shape it derives from
// that code, which cannot be turned back into the code.
class DisplayRatioWatch {
  public:
    void See(std::span<const std::uint8_t> bytes);

    // The code (high four bits of the header's fourth byte after the start code), once seen.
    std::optional<std::uint8_t> AspectCode() const { return code_; }

  private:
    std::uint32_t lastFour_ = 0xFFFFFFFF;
    int bytesToCode_ = 0;  // counts down to the byte that holds the code
    std::optional<std::uint8_t> code_;
};

}  // namespace velmora::mpeg2lib
