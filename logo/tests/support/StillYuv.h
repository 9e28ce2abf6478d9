// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "logo/YuvFrame.h"

namespace velmora::logo::testing {

// The first picture of an MPEG-2 still as libmpeg2 decodes it, planes as they come out of
// the decoder (no colour conversion), to measure a still against the frame it was encoded
// from. A stream that shows no picture throws std::runtime_error.
YuvFrame DecodeStillYuv(std::span<const std::uint8_t> stream);

}  // namespace velmora::logo::testing
