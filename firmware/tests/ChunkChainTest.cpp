// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "common/ByteOrder.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkListing.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::firmware {
namespace {

using fixture::ThreeChunks;

TEST(ChunkChain, FollowsOffsetsAndChecksEachCrc) {
    const auto chain = ChunkChain(ThreeChunks());
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].offset, 0u);
    EXPECT_EQ(chain[1].offset, 0x1000u);
    EXPECT_EQ(chain[2].offset, 0x3000u);
    EXPECT_EQ(chain[1].header.Name, "maincodeC");
    EXPECT_EQ(chain[2].header.Length, 176u);
    for (const ChunkEntry& entry : chain) EXPECT_TRUE(entry.crcOk) << entry.offset;
}

// A damaged 2 MiB file with a chunk every 17 bytes, each covering the rest of the file (or
// one byte more, past its end): the chain is checked in one pass over the file, where a
// pass per chunk would take many minutes, and each CRC is the one the chunk's own bytes
// give.
TEST(ChunkChain, ManyChunksEachCoveringTheRestOfTheFile) {
    Image image;
    image.ImageLength = ImageCapacity;
    for (std::size_t i = 0; i < ImageCapacity; ++i) {
        image.ImageBuffer[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    }
    constexpr std::uint32_t kStep = 17;
    std::uint32_t at = 0;
    for (std::uint32_t index = 0; at + kStep + 16 < ImageCapacity; ++index, at += kStep) {
        const std::uint32_t rest = ImageCapacity - at - kChunkNameAt;
        WriteBigEndian(image.ImageBuffer, at + kChunkLengthAt, index % 3 == 2 ? rest + 1 : rest);
        WriteBigEndian(image.ImageBuffer, at + kChunkOffsetAt, kStep);
    }
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    ASSERT_GT(chain.size(), 100'000u);
    for (std::size_t index = 0; index < chain.size(); index += 9'973) {
        SCOPED_TRACE(index);
        EXPECT_EQ(chain[index].offset, index * kStep);
        EXPECT_EQ(chain[index].computedCrc, ComputeChunkCrc(image, chain[index].offset));
        EXPECT_EQ(chain[index].computedCrc.has_value(), index % 3 != 2);
    }
}

// However the coverages of a chain lie (apart, touching, nested, overlapping, empty, past
// the file's end), each computed CRC is the one of the chunk's own bytes.
TEST(ChunkChain, EachCrcIsTheOneOfTheChunksOwnBytes) {
    struct Chunk {
        std::uint32_t at;
        std::uint32_t length;
    };
    struct Case {
        const char* name;
        std::vector<Chunk> chunks;
    };
    const Case cases[] = {
        {"apart", {{0, 200}, {0x400, 16}, {0x900, 0x300}}},
        {"touching", {{0, 0x100 - 16}, {0x100, 0x80}}},
        {"nested", {{0, 0x800}, {0x100, 0x200}, {0x200, 0x40}}},
        {"overlapping", {{0, 0x300}, {0x100, 0x500}, {0x700, 0x10}}},
        {"empty", {{0, 0}, {0x40, 0}, {0x80, 0x20}}},
        {"past the end", {{0, 0x100}, {0x200, 0xFFF}, {0x300, 0x10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.ImageLength = 0x1000;
        for (std::size_t i = 0; i < image.ImageLength; ++i) {
            image.ImageBuffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            const Chunk& chunk = c.chunks[i];
            const std::uint32_t next = i + 1 < c.chunks.size() ? c.chunks[i + 1].at - chunk.at : 0;
            WriteBigEndian(image.ImageBuffer, chunk.at + kChunkLengthAt, chunk.length);
            WriteBigEndian(image.ImageBuffer, chunk.at + kChunkOffsetAt, next);
        }
        const std::vector<ChunkEntry> chain = ChunkChain(image);
        ASSERT_EQ(chain.size(), c.chunks.size());
        for (const ChunkEntry& entry : chain) {
            EXPECT_EQ(entry.computedCrc, ComputeChunkCrc(image, entry.offset)) << entry.offset;
        }
    }
}

TEST(ChunkCrcMatches, FailsOnAnyChangeInsideTheCoverageOnly) {
    struct Case {
        const char* name;
        std::uint32_t flip;  // image offset of the changed byte
        bool matches;
    };
    const Case cases[] = {
        {"Id is not covered", 0x1000 + 0, true},
        {"Offset is not covered", 0x1000 + 9, true},
        {"Name is covered", 0x1000 + 16, false},
        {"Reserved is covered", 0x1000 + 100, false},
        {"last payload byte is covered", 0x1000 + 16 + 112 + 0x800 - 1, false},
        {"the byte after the data is not covered", 0x1000 + 16 + 112 + 0x800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = ThreeChunks();
        image.ImageBuffer[c.flip] ^= 0x01;
        EXPECT_EQ(ChunkCrcMatches(image, 0x1000), c.matches);
    }
}

TEST(ChunkCrcMatches, DataRunningPastTheFileIsNotOk) {
    Image image = ThreeChunks();
    image.ImageLength = 0x3000 + 16 + 176 - 1;  // the file ends one byte before the data does
    EXPECT_FALSE(ChunkCrcMatches(image, 0x3000));
    image.ImageLength += 1;
    EXPECT_TRUE(ChunkCrcMatches(image, 0x3000));
}

TEST(ChunkCrcMatches, HugeLengthIsNotOk) {
    Image image = ThreeChunks();
    WriteBigEndian(image.ImageBuffer, 0x1000 + kChunkLengthAt, 0xFFFFFFFF);
    EXPECT_FALSE(ChunkCrcMatches(image, 0x1000));
}

// The listing's row of a chunk: numbers in the listing's bases, the CRC's verdict, and the
// texts with their odd bytes escaped, one escape per byte.
TEST(ChunkListing, ShowsEachFieldAsTheListingReadsIt) {
    Image image = ThreeChunks();
    image.ImageBuffer[0x1000 + kChunkNameAt + 1] = 0xE9;  // a byte outside ASCII in the name
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    ASSERT_EQ(chain.size(), 3u);
    const ChunkListingRow row = ChunkListingRowOf(chain[1]);
    EXPECT_EQ(row[0], OffsetHex(0x1000));
    EXPECT_EQ(row[1], OffsetHex(chain[1].header.Id));
    EXPECT_EQ(row[2], std::to_string(chain[1].header.Length));
    EXPECT_EQ(row[3], OffsetHex(chain[1].header.Offset));
    EXPECT_EQ(row[4], CrcHex(chain[1].header.CRC));
    EXPECT_EQ(row[5], "BAD");  // the name is covered by the CRC
    EXPECT_EQ(row[6], "m\\xE9incodeC");
    EXPECT_EQ(ChunkListingRowOf(chain[0])[5], "ok");
}

}  // namespace
}  // namespace velmora::firmware
