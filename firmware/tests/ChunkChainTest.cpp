#include <gtest/gtest.h>

#include "common/ByteOrder.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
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

}  // namespace
}  // namespace velmora::firmware
