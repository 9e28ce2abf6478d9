#include <gtest/gtest.h>

#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

// Writes a chunk with a payload of `payload` bytes and a correct CRC.
void PutChunk(Image& image, std::uint32_t at, std::uint32_t payload, std::uint32_t offset,
              std::string name) {
    const std::uint32_t length = 112 + payload;
    for (std::uint32_t i = 0; i < payload; ++i) {
        image.ImageBuffer[at + ChunkHeaderSize + i] = static_cast<std::uint8_t>(i * 31 + at);
    }
    auto header = std::span(image.ImageBuffer).subspan(at).first<ChunkHeaderSize>();
    WriteChunkHeader(header, {.Id = 1, .Length = length, .Offset = offset, .Name = name});
    StoreBE32(header, ChunkCrcAt, CrcOf(std::span(image.ImageBuffer).subspan(at + 16, length)));
}

Image ThreeChunks() {
    Image image;
    PutChunk(image, 0, 500, 0x1000, "bootloader");
    PutChunk(image, 0x1000, 0x800, 0x2000, "maincodeC");
    PutChunk(image, 0x3000, 64, 0, "userdb");
    image.ImageLength = 0x4000;
    return image;
}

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
    StoreBE32(image.ImageBuffer, 0x1000 + ChunkLengthAt, 0xFFFFFFFF);
    EXPECT_FALSE(ChunkCrcMatches(image, 0x1000));
}

}  // namespace
}  // namespace velmora::firmware
