// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "firmware/ChunkChain.h"

namespace velmora::firmware {

// "the chunk NAME at 0x...": how messages name a chunk.
std::string ChunkNamed(const ChunkEntry& chunk);

// A change writes the field `field` of `chunk` (its Length or its CRC, `size` bytes at chunk
// offset `at`). Where chunk headers overlap, those bytes can be another chunk's Id, Length,
// Offset, CRC or Name, and writing them would move, resize, retarget or rename that chunk:
// then velmora::Error is raised, `refused` followed by both chunks and both fields. `chain`
// holds the chunks that may overlap it (the whole chain will do).
void RequireOutsideChainFields(std::span<const ChunkEntry> chain, const ChunkEntry& chunk,
                               std::uint32_t at, std::uint32_t size, std::string_view field,
                               const std::string& refused);

}  // namespace velmora::firmware
