// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/ChunkChainWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"

namespace velmora::samples {
namespace {

using namespace velmora::firmware;

// The buffer has room for "0x", 16 digits and the final zero, 19 characters at most.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

void placeChunk(std::span<std::uint8_t> image, const PlannedChunk& chunk, std::uint64_t end,
                std::uint32_t offset) {
    const std::uint64_t needed = std::uint64_t{kChunkHeaderSize} + chunk.payload.size();
    // Testing the position first keeps end - chunk.at from wrapping below zero. It also refuses a
    // chain out of order: a chunk at 0x2000 followed by one at 0x1000 gets end 0x1000 and fails
    // here, before anything is written for it.
    if (chunk.at >= end || needed > end - chunk.at) {
        throw Error("Chunk \"" + std::string(chunk.name) + "\" at " + hex(chunk.at) +
                    " does not fit: it needs " + std::to_string(needed) +
                    " bytes and must end by " + hex(end));
    }
    // Length leaves out the bytes before the name: with a 128-byte header and the name at 16, a
    // payload of 1000 gives 1112.
    const auto length = static_cast<std::uint32_t>(needed - kChunkNameAt);
    const auto bytes = image.subspan(chunk.at, needed);
    WriteChunkHeader(bytes.first<kChunkHeaderSize>(),
                     ChunkHeader{.Id = chunk.id,
                                 .Length = length,
                                 .Offset = offset,
                                 .Name = std::string(chunk.name),
                                 .Version = std::string(chunk.version),
                                 .Date = std::string(chunk.date)});
    std::copy(chunk.payload.begin(), chunk.payload.end(), bytes.begin() + kChunkHeaderSize);
    // This comes last because the CRC covers the texts and the payload written above; its own
    // field lies before that range.
    WriteBigEndian(bytes, kChunkCrcAt, CrcOf(bytes.subspan(kChunkNameAt)));
}

}  // namespace

void PlaceChunkChain(std::span<std::uint8_t> image, std::span<const PlannedChunk> chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const bool last = i + 1 == chain.size();
        const std::uint64_t end =
            last ? image.size() : std::min<std::uint64_t>(chain[i + 1].at, image.size());
        // Offset is a distance from this chunk's start, not an image position: chunks at 0x1000
        // and 0x5000 give 0x4000.
        const auto offset = static_cast<std::uint32_t>(last ? 0 : chain[i + 1].at - chain[i].at);
        placeChunk(image, chain[i], end, offset);
    }
}

}  // namespace velmora::samples
