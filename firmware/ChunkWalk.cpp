// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkWalk.h"

#include "firmware/ChunkHeader.h"

namespace velmora::firmware {

std::vector<std::uint32_t> ChunkWalk(const Image& image, WalkEnd end) {
    std::vector<std::uint32_t> positions;
    // 64-bit arithmetic: an Offset near 4 GiB must end the walk, not wrap to a low position.
    std::uint64_t pos = 0;
    // A position is visited while the file goes on past the 16 bytes before its CRC's coverage.
    while (pos + kChunkNameAt < image.ImageLength) {
        positions.push_back(static_cast<std::uint32_t>(pos));
        const std::uint32_t offset = ReadBE32(image, pos + kChunkOffsetAt);
        if (offset == 0 && end == WalkEnd::AtLastChunk) break;
        const std::uint32_t step = offset != 0 ? offset : ReadBE32(image, pos + kChunkLengthAt);
        if (step == 0 || pos + step >= ImageCapacity) break;
        pos += step;
    }
    return positions;
}

}  // namespace velmora::firmware
