// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "logo/YuvFrame.h"

namespace velmora::logo {

// The first picture of an MPEG-2 still as libmpeg2 decodes it, planes as they come out of
// the decoder (no colour conversion), to measure a still against the frame it was encoded
// from as a decoder shows it: the encoder's own reconstruction rounds its inverse transform
// otherwise, which at a fine quantiser is a good part of the whole error. A stream that shows
// no picture raises velmora::Error.
YuvFrame DecodeStillPlanes(std::span<const std::uint8_t> stream);

}  // namespace velmora::logo
