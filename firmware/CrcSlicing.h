// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "firmware/ChunkCrc.h"

namespace velmora::firmware {

// The bytes one step of CrcUpdateSliced takes.
inline constexpr std::size_t kCrcSliceCount = 16;

// Row k, entry b: the CRC register, started from zero, after the byte b followed by k zero
// bytes. Row 0 is ChunkCRC. A step looks up each of its 16 bytes in the row of its distance
// from the step's end and XORs the 16 values: no lookup waits for another.
inline constexpr std::array<std::array<std::uint32_t, 256>, kCrcSliceCount> kCrcSlices = [] {
    std::array<std::array<std::uint32_t, 256>, kCrcSliceCount> rows{};
    rows[0] = ChunkCRC;
    for (std::size_t k = 1; k < kCrcSliceCount; ++k) {
        for (std::size_t b = 0; b < 256; ++b) {
            const std::uint32_t before = rows[k - 1][b];
            rows[k][b] = (before << 8) ^ ChunkCRC[before >> 24];
        }
    }
    return rows;
}();

// CrcUpdate sixteen bytes per step through kCrcSlices, on any processor.
std::uint32_t CrcUpdateSliced(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace velmora::firmware
