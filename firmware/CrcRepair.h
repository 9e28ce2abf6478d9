// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

    bool operator==(const CrcRepair&) const = default;
};

// The image with every CRC of its chain repaired: its bytes (only CRC fields differ), the
// repairs in chain order, and the chunks whose Length runs past the end of the file, which
// are left alone.
struct RepairedCrcs {
    std::vector<std::uint8_t> bytes;
    std::vector<CrcRepair> repairs;
    std::vector<ChunkEntry> pastTheEnd;
    std::size_t chunkCount = 0;  // the chunks of the chain
};

// Writes the right CRC into each chunk whose stored CRC is wrong, including the chunks whose
// coverage holds another chunk's repaired CRC field (chains that overlap), so that every CRC
// whose bytes lie inside the file holds; one pass, from the last chunk back. Only CRC fields
// change: a repair whose CRC field lies in another chunk's Id, Length, Offset, CRC or Name
// (headers that overlap) would change the chain itself and raises velmora::Error naming both
// chunks. The chunks starting at an offset of `leftAlone` keep their CRC, right or wrong (a
// chunk the user chose not to repair); the others' coverage sees them as they are.
RepairedCrcs RepairCrcs(const Image& image, std::span<const std::uint32_t> leftAlone = {});

// "0x00010000 maincode 1a2b3c4d -> 5e6f7a8b": where, which chunk, its stored CRC and the one
// it gets.
std::string RepairLine(const CrcRepair& repair);
// Why a chunk of pastTheEnd keeps its CRC: "the chunk NAME at 0x... runs past the end of the
// file (Length N); its CRC is left alone".
std::string PastTheEndLine(const ChunkEntry& entry);

// The chunks of the image's chain whose CRC fails although every byte of the chunk, its
// header and the bytes its CRC covers, is the original's at the same offset: no change made
// since the chip was read explains the failing CRC, the dump was read with it failing,
// likely a bad read. `original` is the dump as it was read. In chain order; a chunk that
// runs past the end of either file is not among them (RepairCrcs leaves it alone).
std::vector<ChunkEntry> FailingAsRead(const Image& image, const Image& original);

// Why a chunk of FailingAsRead is better not repaired: "the chunk NAME at 0x... fails its
// CRC with the bytes the chip was read with: likely a bad read; read the chip again before
// repairing".
std::string SuspectReadLine(const ChunkEntry& entry);

// Said once, when a CRC is repaired and the dump as it was read is not known.
inline constexpr std::string_view kRepairMayHideBadRead =
    "a failing CRC can also mean the chip was read badly: a repair then hides the damage; "
    "compare with the dump as it was read, or read the chip again, before repairing";

}  // namespace velmora::firmware
