// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/tests/support/ChunkFixture.h"

#include <algorithm>

#include "common/ByteOrder.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware::fixture {

// Builds small firmware images for tests. PutChunk writes the payload first, then the header with
// its Length and Offset replaced, and the CRC last, because the CRC is taken over bytes of both.
void PutChunk(Image& image, std::uint32_t at, std::uint32_t payload, std::uint32_t offset,
              const ChunkHeader& texts) {
    // Length leaves out the first 16 bytes of the header: a payload of 500 gives 612, though the
    // chunk takes up 628 bytes.
    const std::uint32_t length = 112 + payload;
    for (std::uint32_t i = 0; i < payload; ++i) {
        image.ImageBuffer[at + kChunkHeaderSize + i] = static_cast<std::uint8_t>(i * 31 + at);
    }
    ChunkHeader header = texts;
    header.Length = length;
    header.Offset = offset;
    auto bytes = std::span(image.ImageBuffer).subspan(at).first<kChunkHeaderSize>();
    WriteChunkHeader(bytes, header);
    WriteBigEndian(bytes, kChunkCrcAt,
                   CrcOf(std::span(image.ImageBuffer).subspan(at + 16, length)));
}

Image ImageOf(std::span<const std::uint8_t> bytes) {
    Image image;
    std::copy(bytes.begin(), bytes.end(), image.ImageBuffer.begin());
    image.ImageLength = static_cast<std::uint32_t>(bytes.size());
    return image;
}

Image ThreeChunks() {
    Image image;
    std::fill_n(image.ImageBuffer.begin(), 0x4000, std::uint8_t{0xFF});  // erased flash
    // Each Offset is the distance to the next chunk, 0x1000 + 0x2000 = 0x3000, and 0 ends the
    // chain.
    PutChunk(image, 0, 500, 0x1000, {.Id = 1, .Name = "bootloader", .Version = "SMT03.1"});
    PutChunk(image, 0x1000, 0x800, 0x2000, {.Id = 2, .Name = "maincodeC", .Date = "2007-07-09"});
    PutChunk(image, 0x3000, 64, 0, {.Id = 3, .Name = "userdb"});
    image.ImageLength = 0x4000;
    return image;
}

}  // namespace velmora::firmware::fixture
