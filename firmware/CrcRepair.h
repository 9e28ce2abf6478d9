// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/ChunkChain.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

// A chunk whose stored CRC differed from the CRC of the bytes it covers, and the CRC it
// gets.
struct CrcRepair {
    std::uint32_t offset;
    std::string name;
    std::uint32_t stored;
    std::uint32_t repaired;
};

// The image with every CRC of its chain repaired: its bytes (only CRC fields differ), the
// repairs in chain order, and the chunks whose Length runs past the end of the file, which
// are left alone.
struct RepairedCrcs {
    std::vector<std::uint8_t> bytes;
    std::vector<CrcRepair> repairs;
    std::vector<ChunkEntry> pastTheEnd;
};

// Writes the right CRC into each chunk whose stored CRC is wrong, and again where a repaired
// CRC field lies inside another chunk's coverage (chains that overlap), until every CRC
// whose bytes lie inside the file holds.
RepairedCrcs RepairCrcs(const Image& image);

}  // namespace velmora::firmware
