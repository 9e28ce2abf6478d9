#include "firmware/ChunkChain.h"

#include <utility>

#include "firmware/ChunkCrc.h"
#include "firmware/ChunkWalk.h"

namespace velmora::firmware {

std::optional<std::uint32_t> ComputeChunkCrc(const Image& image, std::uint32_t chunkAt) {
    const std::uint64_t begin = std::uint64_t{chunkAt} + kChunkNameAt;
    const std::uint32_t length = ReadBE32(image, chunkAt + kChunkLengthAt);
    if (begin + length > image.ImageLength) return std::nullopt;
    return CrcOf(std::span(image.ImageBuffer).subspan(begin, length));
}

bool ChunkCrcMatches(const Image& image, std::uint32_t chunkAt) {
    return ComputeChunkCrc(image, chunkAt) == ReadBE32(image, chunkAt + kChunkCrcAt);
}

std::vector<ChunkEntry> ChunkChain(const Image& image) {
    std::vector<ChunkEntry> chain;
    for (const std::uint32_t at : ChunkWalk(image, WalkEnd::AtLastChunk)) {
        ChunkEntry entry{.offset = at,
                         .header = ReadChunkHeader(image, at),
                         .computedCrc = ComputeChunkCrc(image, at)};
        entry.crcOk = entry.computedCrc == entry.header.CRC;
        chain.push_back(std::move(entry));
    }
    return chain;
}

}  // namespace velmora::firmware
