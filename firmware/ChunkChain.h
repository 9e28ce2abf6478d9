// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

struct ChunkEntry {
    std::uint32_t offset = 0;
    ChunkHeader header;
    std::optional<std::uint32_t> computedCrc;  // empty when the data runs past the file
    bool crcOk = false;

    // Equal entries are one chunk as a listing shows it: at the same offset, with the same
    // header fields and the same CRC of the bytes it covers.
    bool operator==(const ChunkEntry&) const = default;
};

// The CRC of the Length bytes from chunk offset 16, or nothing when they do not all lie
// inside the loaded file.
std::optional<std::uint32_t> ComputeChunkCrc(const Image& image, std::uint32_t chunkAt);

// True when the covered bytes lie inside the file and their CRC equals the stored one.
bool ChunkCrcMatches(const Image& image, std::uint32_t chunkAt);

// The chain as the receiver follows it: from offset 0 along Offset, ending after the
// chunk whose Offset is 0 (or where a damaged chain would leave the image).
std::vector<ChunkEntry> ChunkChain(const Image& image);

}  // namespace velmora::firmware
