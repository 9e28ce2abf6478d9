// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "firmware/ChunkHeader.h"
#include "firmware/ChunkWalk.h"

namespace velmora::firmware {
namespace {

// A header to plant at image offset at. Its offset is relative to the chunk's own start: 0x20000
// in a chunk at 0x10000 leads to 0x30000.
struct Link {
    std::uint32_t at;
    std::uint32_t length;
    std::uint32_t offset;
};

struct WalkCase {
    const char* name;
    std::vector<Link> links;
    std::uint32_t imageLength;
    // The two walks part only at an Offset of 0: this one steps on by Length, from 0x1000 by 0x200
    // to 0x1200, while the other stops at 0x1000.
    std::vector<std::uint32_t> followLength;  // the listing's walk
    std::vector<std::uint32_t> atLastChunk;   // the chain's walk
};

// A position is visited only while position + 16 is below the image length: 0x100 + 16 equals
// 0x110, so that chunk is left out. In the last case 0x100 + 0xFFFFFF00 is 0 in 32 bits, which
// would restart the walk for ever.
const WalkCase kWalkCases[] = {
    {"offsets chain, last by Length beyond the file",
     {{0, 200, 0x10000}, {0x10000, 300, 0x20000}, {0x30000, 0x20000, 0}},
     0x40000,
     {0, 0x10000, 0x30000},
     {0, 0x10000, 0x30000}},
    {"Offset 0 followed by Length in the listing only",
     {{0, 200, 0x1000}, {0x1000, 0x200, 0}, {0x1200, 0x50, 0}},
     0x2000,
     {0, 0x1000, 0x1200, 0x1250},
     {0, 0x1000}},
    {"position + 16 must stay below the length",
     {{0, 0x100, 0x100}, {0x100, 0x10, 0x100}},
     0x110,
     {0},
     {0}},
    {"empty image", {}, 0, {}, {}},
    {"zero Offset and zero Length ends after the chunk", {{0, 0, 0}}, 0x1000, {0}, {0}},
    {"Offset reaching the capacity ends the walk",
     {{0, 10, static_cast<std::uint32_t>(ImageCapacity)}},
     static_cast<std::uint32_t>(ImageCapacity),
     {0},
     {0}},
    {"Offset that would wrap a 32-bit position",
     {{0, 10, 0x100}, {0x100, 10, 0xFFFFFF00}},
     static_cast<std::uint32_t>(ImageCapacity),
     {0, 0x100},
     {0, 0x100}},
};

TEST(ChunkWalk, VisitsAndEndsOnEveryShapeOfChain) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(c.name);
        Image image;
        for (const Link& link : c.links) {
            WriteChunkHeader(
                std::span(image.ImageBuffer).subspan(link.at).first<kChunkHeaderSize>(),
                {.Length = link.length, .Offset = link.offset});
        }
        // Set apart from the headers, which are written whole even where the image ends inside
        // one.
        image.ImageLength = c.imageLength;
        EXPECT_EQ(ChunkWalk(image, WalkEnd::FollowLength), c.followLength);
        EXPECT_EQ(ChunkWalk(image, WalkEnd::AtLastChunk), c.atLastChunk);
    }
}

TEST(ChunkWalk, EndsOnAFullImageOfRandomBytes) {
    Image image;
    std::uint32_t state = 12345;
    for (auto& byte : image.ImageBuffer) {
        state = state * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    image.ImageLength = static_cast<std::uint32_t>(ImageCapacity);
    const auto positions = ChunkWalk(image);
    // Asserted, since back() below needs at least one position.
    ASSERT_FALSE(positions.empty());
    // Strictly rising positions below a fixed limit prove that the walk can't loop, whatever the
    // bytes hold.
    for (std::size_t i = 1; i < positions.size(); ++i) EXPECT_GT(positions[i], positions[i - 1]);
    EXPECT_LT(positions.back() + 16u, ImageCapacity);
}

}  // namespace
}  // namespace velmora::firmware
