// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "decoder/Mpeg2Decoder.h"

namespace velmora::logo {

// Refuses, with velmora::Error ending "the firmware file is unchanged", an encoder's still
// that is not one whole picture of the encoder's frame: one that does not end with the
// sequence end code (an encoder cut short by a full disk still exits with 0), that the
// decoder does not open, of another picture size, of which not every row decodes, or that
// holds more than one picture. The still is decoded through `decoder`, the carried decoder
// library the logo view shows it with.
void RequireWholeStill(decoder::Mpeg2Decoder& decoder, std::span<const std::uint8_t> still);

}  // namespace velmora::logo
