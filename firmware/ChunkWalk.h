// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

enum class WalkEnd {
    FollowLength,  // a chunk whose Offset is 0 is followed by its Length (the listing's rule)
    AtLastChunk,   // a chunk whose Offset is 0 is the last one (the chain as the receiver sees it)
};

// The chunk positions from offset 0 while position + 16 < ImageLength. Ends on any input:
// a step of 0, or one that reaches ImageCapacity, ends the walk after that chunk.
std::vector<std::uint32_t> ChunkWalk(const Image& image, WalkEnd end = WalkEnd::FollowLength);

}  // namespace velmora::firmware
