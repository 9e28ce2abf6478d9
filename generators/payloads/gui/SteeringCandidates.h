// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "generators/payloads/gui/CrcSteering.h"

namespace velmora::payloads {

// Every single bit of the bytes at..at+count-1: for uncompressed data whose bytes there
// are free. Any 32 consecutive bits reach every CRC.
std::vector<CrcCandidate> BitFlipCandidates(std::size_t at, std::size_t count);

// Changes that leave the Adler-32 of the bytes unchanged, for data covered by a zlib
// stream's trailer: four consecutive bytes become (+1, -1, -1, +1) as integers, which keeps
// both Adler sums. Windows start at from, from+4, ... and end by `to`; a window whose bytes
// would wrap is skipped. At most maxCount windows.
std::vector<CrcCandidate> AdlerNeutralWindows(std::span<const std::uint8_t> bytes, std::size_t from,
                                              std::size_t to, std::size_t maxCount);

}  // namespace velmora::payloads
