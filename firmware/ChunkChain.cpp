#include "firmware/ChunkChain.h"

#include "firmware/ChunkCrc.h"
#include "firmware/ChunkWalk.h"

namespace velmora::firmware {

bool ChunkCrcMatches(const Image& image, std::uint32_t chunkAt) {
    const ChunkHeader header = ReadChunkHeader(image, chunkAt);
    const std::uint64_t begin = std::uint64_t{chunkAt} + ChunkNameAt;
    if (begin + header.Length > image.ImageLength) return false;
    const auto covered = std::span(image.ImageBuffer).subspan(begin, header.Length);
    return CrcOf(covered) == header.CRC;
}

std::vector<ChunkEntry> ChunkChain(const Image& image) {
    std::vector<ChunkEntry> chain;
    for (const std::uint32_t at : ChunkWalk(image, WalkEnd::AtLastChunk)) {
        chain.push_back({at, ReadChunkHeader(image, at), ChunkCrcMatches(image, at)});
    }
    return chain;
}

}  // namespace velmora::firmware
