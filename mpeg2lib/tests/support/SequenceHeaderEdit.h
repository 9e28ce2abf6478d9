// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::mpeg2lib::testing {

// The stream with one code of its first sequence header replaced: the aspect ratio code
// (high four bits of the header's fourth byte) or the frame rate code (low four bits).
std::vector<std::uint8_t> WithAspectCode(std::vector<std::uint8_t> stream, std::uint8_t code);
std::vector<std::uint8_t> WithFrameRateCode(std::vector<std::uint8_t> stream, std::uint8_t code);

// The stream with the picture size of its first sequence header replaced (twelve bits each).
std::vector<std::uint8_t> WithPictureSize(std::vector<std::uint8_t> stream, unsigned width,
                                          unsigned height);

}  // namespace velmora::mpeg2lib::testing
