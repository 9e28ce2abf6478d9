#pragma once

#include <cstdint>
#include <vector>

#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

struct ChunkEntry {
    std::uint32_t offset = 0;
    ChunkHeader header;
    bool crcOk = false;
};

// True when the Length bytes from chunk offset 16 lie inside the loaded file and their
// CRC equals the one stored in the header.
bool ChunkCrcMatches(const Image& image, std::uint32_t chunkAt);

// The chain as the receiver follows it: from offset 0 along Offset, ending after the
// chunk whose Offset is 0 (or where a damaged chain would leave the image).
std::vector<ChunkEntry> ChunkChain(const Image& image);

}  // namespace velmora::firmware
