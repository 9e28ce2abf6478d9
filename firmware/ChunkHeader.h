// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

// Every chunk of a firmware image opens with this 128-byte header; numbers are
// big-endian and the three texts are 16 bytes each, ended by a zero byte when shorter.
struct ChunkHeader {
    std::uint32_t Id = 0;
    std::uint32_t Length = 0;  // bytes from chunk offset 16 to the end of the chunk's data
    std::uint32_t Offset = 0;  // distance to the next chunk; 0 in the last chunk
    std::uint32_t CRC = 0;     // CRC-32/MPEG-2 of the Length bytes from chunk offset 16
    std::string Name;
    std::string Version;
    std::string Date;

    bool operator==(const ChunkHeader&) const = default;
};

inline constexpr std::uint32_t kChunkHeaderSize = 128;
inline constexpr std::uint32_t kChunkIdAt = 0;
inline constexpr std::uint32_t kChunkLengthAt = 4;
inline constexpr std::uint32_t kChunkOffsetAt = 8;
inline constexpr std::uint32_t kChunkCrcAt = 12;
inline constexpr std::uint32_t kChunkNameAt = 16;  // also where the CRC's coverage begins
inline constexpr std::uint32_t kChunkVersionAt = 32;
inline constexpr std::uint32_t kChunkDateAt = 48;
inline constexpr std::uint32_t kChunkReservedAt = 64;
inline constexpr std::uint32_t kChunkTextSize = 16;

// The header bytes the CRC covers, from Name on: a chunk's Length is this plus its payload.
inline constexpr std::uint32_t kChunkCoveredHeaderSize = kChunkHeaderSize - kChunkNameAt;

// A chunk's whole size: the 16 header bytes before the CRC's coverage, then the Length bytes
// it covers. 64-bit, so that a damaged Length near 4 GiB cannot wrap.
constexpr std::uint64_t ChunkSize(std::uint32_t length) {
    return std::uint64_t{length} + kChunkNameAt;
}

// Where the chunk at `chunkAt` with this Length ends (one past its last byte).
constexpr std::uint64_t ChunkEnd(std::uint64_t chunkAt, std::uint32_t length) {
    return chunkAt + ChunkSize(length);
}

// Fixed reads at image offsets; bytes past the end of the buffer read as zero.
std::uint32_t ReadBE32(const Image& image, std::uint64_t pos);

// The 16-byte text at pos up to its first zero byte; each byte becomes one char as it is.
std::string ReadChunkText(const Image& image, std::uint64_t pos);

ChunkHeader ReadChunkHeader(const Image& image, std::uint64_t pos);

// The one-line report of the chunk at `chunk` that the status bar shows: `prefix`, the first
// five Version bytes, "  CRC = ", the CRC as eight upper-case hex digits, `dateLabel` and
// the first eleven Date bytes, the line ending at its first zero byte as a status panel
// shows it (a Date field ends with one).
std::string ChunkVersionLine(const Image& image, std::uint32_t chunk, std::string_view prefix,
                             std::string_view dateLabel);

// Lays out a header the way the carried chunks have it: each text followed by a zero
// byte and 0xFF bytes, Reserved all 0xFF. Texts longer than 16 bytes raise velmora::Error.
void WriteChunkHeader(std::span<std::uint8_t, kChunkHeaderSize> out, const ChunkHeader& header);

}  // namespace velmora::firmware
