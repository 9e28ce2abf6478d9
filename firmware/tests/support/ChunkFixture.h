// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware::fixture {

// Writes a chunk at `at` with `payload` bytes of deterministic data and a correct CRC.
void PutChunk(Image& image, std::uint32_t at, std::uint32_t payload, std::uint32_t offset,
              const ChunkHeader& texts);

// An image holding exactly these bytes, as if a file of them had been loaded.
Image ImageOf(std::span<const std::uint8_t> bytes);

// bootloader at 0, maincodeC at 0x1000, userdb at 0x3000 (last); ImageLength 0x4000, the
// bytes between and behind the chunks erased flash (0xFF).
Image ThreeChunks();

}  // namespace velmora::firmware::fixture
