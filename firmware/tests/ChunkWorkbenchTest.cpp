// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkSelect.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageDiff.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::firmware {
namespace {

using fixture::ImageOf;
using fixture::ThreeChunks;

constexpr const char* kFamilies[] = {"alpha", "beta", "gamma", "delta", "epsilon"};

std::vector<std::uint8_t> BytesOf(const Image& image) {
    return {image.ImageBuffer.begin(), image.ImageBuffer.begin() + image.ImageLength};
}

// The offsets at which two byte runs differ (a byte one of them lacks included).
std::vector<std::size_t> Differences(const std::vector<std::uint8_t>& a,
                                     const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) at.push_back(i);
    }
    return at;
}

TEST(ChunkSelect, ByNameOrByOffsetElseTheNamesAreListed) {
    const Image image = ThreeChunks();
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    EXPECT_EQ(SelectChunk(chain, "maincodeC", "fw.bin").offset, 0x1000u);
    EXPECT_EQ(SelectChunk(chain, "0x3000", "fw.bin").header.Name, "userdb");
    EXPECT_EQ(SelectChunk(chain, "0X00001000", "fw.bin").header.Name, "maincodeC");
    for (const char* unknown : {"maincode", "0x1001", "0x", "0xZZ", ""}) {
        SCOPED_TRACE(unknown);
        try {
            SelectChunk(chain, unknown, "fw.bin");
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("its chunks: bootloader, maincodeC, userdb"),
                      std::string::npos)
                << e.what();
        }
    }
}

// An argument of the form of an offset is an offset, also where a chunk is named like one:
// that chunk is selected by its own offset, and an offset no chunk starts at is refused
// rather than taken as a name. A name that cannot be an offset selects by name.
TEST(ChunkSelect, AnOffsetIsNeverTakenAsAName) {
    Image image = ThreeChunks();
    fixture::PutChunk(image, 0x1000, 0x800, 0x2000, {.Id = 2, .Name = "0x3000"});
    fixture::PutChunk(image, 0x3000, 64, 0, {.Id = 3, .Name = "0x2000"});
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    struct Case {
        std::string_view chunk;
        std::uint32_t offset;
    };
    for (const Case& c : {Case{"0x3000", 0x3000}, Case{"0x00003000", 0x3000},
                          Case{"0x1000", 0x1000}, Case{"0X0", 0}}) {
        SCOPED_TRACE(c.chunk);
        EXPECT_EQ(SelectChunk(chain, c.chunk, "fw.bin").offset, c.offset);
    }
    struct Refusal {
        std::string_view chunk;
        std::string told;
    };
    const Refusal refusals[] = {
        {"0x2000",
         "fw.bin has no chunk starting at 0x00002000 (its chunks: bootloader, 0x3000, 0x2000); "
         "0x2000 is an offset: the chunk of that name starts at 0x00003000, which selects it"},
        {"0x100000000", "fw.bin has no chunk starting at 0x100000000 (its chunks: "},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.chunk);
        try {
            SelectChunk(chain, r.chunk, "fw.bin");
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(r.told)) << e.what();
        }
    }
    fixture::PutChunk(image, 0x1000, 0x800, 0x2000, {.Id = 2, .Name = "0x30G0"});
    EXPECT_EQ(SelectChunk(ChunkChain(image), "0x30G0", "fw.bin").offset, 0x1000u);
}

// A name is selected as chunks lists it, escapes included, whatever the case of an escape's
// hexadecimal digits: \xff is the byte \xFF is. Outside the escapes the case still tells.
TEST(ChunkSelect, ANameAsListedSelectsWhateverTheCaseOfItsEscapes) {
    Image image = ThreeChunks();
    fixture::PutChunk(image, 0x1000, 0x800, 0x2000, {.Id = 2, .Name = "Ab\\\x01\xfe"});
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    for (const char* listed : {"Ab\\\\\\x01\\xFE", "Ab\\\\\\x01\\xfe", "Ab\\\\\\x01\\xFe"}) {
        SCOPED_TRACE(listed);
        EXPECT_EQ(SelectChunk(chain, listed, "fw.bin").offset, 0x1000u);
    }
    for (const char* other : {"ab\\\\\\x01\\xFE", "Ab\\\\\\X01\\xFE", "Ab\\\\\\x01\\xF"}) {
        SCOPED_TRACE(other);
        EXPECT_THROW(SelectChunk(chain, other, "fw.bin"), Error);
    }
}

// Taking a chunk out and putting its payload back gives the file byte for byte, for every
// chunk of every sample.
TEST(ChunkEdit, TheSamePayloadPutBackGivesTheSameFile) {
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        const Image image = ImageOfFile(testing::SamplePath(family));
        for (const ChunkEntry& chunk : ChunkChain(image)) {
            SCOPED_TRACE(chunk.header.Name);
            const std::vector<std::uint8_t> whole = ChunkBytes(image, chunk, ChunkPart::Whole);
            EXPECT_EQ(whole.size(), ChunkSize(chunk.header.Length));
            const std::vector<std::uint8_t> payload = ChunkBytes(image, chunk, ChunkPart::Payload);
            EXPECT_TRUE(std::equal(payload.begin(), payload.end(), whole.begin() + 128));
            EXPECT_EQ(ImageWithChunkPayload(image, ChunkChain(image), chunk, payload),
                      BytesOf(image));
        }
    }
}

TEST(ChunkEdit, ANewPayloadGetsItsLengthAndCrcAndFreedBytesAreErased) {
    const Image image = ThreeChunks();
    const ChunkEntry chunk = ChunkChain(image)[1];  // maincodeC, 0x800 payload bytes
    for (const std::size_t size : {std::size_t{1}, std::size_t{0x400}, std::size_t{0x1F80}}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> payload(size, 0x5A);
        const std::vector<std::uint8_t> bytes =
            ImageWithChunkPayload(image, ChunkChain(image), chunk, payload);
        const Image changed = ImageOf(bytes);
        const ChunkEntry after = ChunkChain(changed)[1];
        EXPECT_EQ(after.header.Length, 112 + size);
        EXPECT_TRUE(after.crcOk);
        EXPECT_EQ(after.header.Id, chunk.header.Id);
        EXPECT_EQ(after.header.Offset, chunk.header.Offset);
        EXPECT_EQ(after.header.Name, chunk.header.Name);
        EXPECT_EQ(after.header.Date, chunk.header.Date);
        // Outside the chunk nothing changed; behind a shorter payload the old bytes are 0xFF.
        const std::size_t newEnd = 0x1000 + 128 + size;
        const std::size_t oldEnd = 0x1000 + 128 + 0x800;
        for (const std::size_t at : Differences(BytesOf(image), bytes)) {
            const bool header = at >= 0x1004 && at < 0x1010;
            const bool payloadByte = at >= 0x1080 && at < newEnd;
            ASSERT_TRUE(header || payloadByte || (at >= newEnd && at < oldEnd)) << at;
            if (at >= newEnd) {
                EXPECT_EQ(bytes[at], 0xFF) << at;
            }
        }
    }
}

// A chunk whose Length reaches into the next chunk (a chain that overlaps, which verify
// accepts): a shorter payload frees its bytes only up to the next chunk's start, so the
// next chunk and the rest of the chain stay as they were.
TEST(ChunkEdit, AShorterPayloadNeverErasesTheNextChunk) {
    Image image = ThreeChunks();
    WriteBigEndian(std::span(image.ImageBuffer), 0x1000 + kChunkLengthAt, 0x2100);  // to 0x3110
    const ChunkEntry chunk = ChunkChain(image)[1];
    const std::vector<std::uint8_t> bytes = ImageWithChunkPayload(
        image, ChunkChain(image), chunk, std::vector<std::uint8_t>(0x100, 0x5A));
    const std::vector<std::uint8_t> before = BytesOf(image);
    EXPECT_TRUE(std::equal(bytes.begin() + 0x3000, bytes.end(), before.begin() + 0x3000));
    EXPECT_TRUE(std::all_of(bytes.begin() + 0x1180, bytes.begin() + 0x3000,
                            [](std::uint8_t b) { return b == 0xFF; }));
    const std::vector<ChunkEntry> chain = ChunkChain(ImageOf(bytes));
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[2].header.Name, "userdb");
    EXPECT_TRUE(chain[2].crcOk);
}

// A chunk grows over erased flash (0xFF) without a word; over anything else (a chunk outside
// the chain, a stray byte in a gap) only when asked to, and the refusal tells where.
TEST(ChunkEdit, GrowingOverBytesThatAreNotErasedFlashIsAskedFor) {
    Image image = ThreeChunks();
    fixture::PutChunk(image, 0x3800, 0x100, 0, {.Id = 9, .Name = "outside"});
    image.ImageBuffer[0x2000] = 0x00;  // a stray byte between maincodeC and userdb
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    struct Case {
        std::string name;
        std::size_t chunk;
        std::size_t size;
        std::string told;  // empty: written without asking
    };
    const Case cases[] = {
        {"the last chunk up to the chunk outside", 2, 0x800 - 128, ""},
        {"the last chunk over the chunk outside", 2, 0x800 - 127, "the first at 0x00003800"},
        {"the last chunk past the end of the file", 2, 0x1000, "the first at 0x00003800"},
        {"a chunk up to the stray byte", 1, 0x1000 - 128, ""},
        {"a chunk over the stray byte", 1, 0x1000 - 127, "1 bytes behind it that are not erased"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> payload(c.size, 0x5A);
        const std::size_t end = chain[c.chunk].offset + 128 + c.size;
        if (c.told.empty()) {
            EXPECT_NO_THROW(ImageWithChunkPayload(image, chain, chain[c.chunk], payload));
            continue;
        }
        try {
            ImageWithChunkPayload(image, chain, chain[c.chunk], payload);
            ADD_FAILURE() << "grew over the bytes";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
        }
        const std::vector<std::uint8_t> bytes =
            ImageWithChunkPayload(image, chain, chain[c.chunk], payload, GrowOver::Anything);
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(),
                               bytes.begin() + chain[c.chunk].offset + 128));
        EXPECT_EQ(bytes.size(), std::max<std::size_t>(end, image.ImageLength));
    }
}

// Headers that overlap: the second chunk begins 16 bytes after the first, so its Length and
// CRC lie in the first one's Name. A payload that changes them would rename the first chunk:
// refused. The same payload put back changes nothing and is taken.
TEST(ChunkEdit, ANewLengthOrCrcInAnotherChunksNameIsRefused) {
    Image image;
    image.ImageLength = 0x400;
    std::fill_n(image.ImageBuffer.begin(), image.ImageLength, std::uint8_t{0x11});
    WriteBigEndian(std::span(image.ImageBuffer), kChunkOffsetAt, 16);
    WriteBigEndian(std::span(image.ImageBuffer), 16 + kChunkLengthAt, 0x200);
    WriteBigEndian(std::span(image.ImageBuffer), 16 + kChunkOffsetAt, 0);
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    ASSERT_EQ(chain.size(), 2u);
    const ChunkEntry& second = chain[1];
    try {
        ImageWithChunkPayload(image, chain, second, std::vector<std::uint8_t>(0x100, 1));
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("the Length field of the chunk \x11"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(" at 0x00000010 lies in the Name field of the chunk "),
                  std::string::npos)
            << e.what();
    }
    const std::vector<std::uint8_t> same = ChunkBytes(image, second, ChunkPart::Payload);
    WriteBigEndian(std::span(image.ImageBuffer), 16 + kChunkCrcAt, *second.computedCrc);
    const std::vector<ChunkEntry> matching = ChunkChain(image);
    EXPECT_EQ(ImageWithChunkPayload(image, matching, matching[1], same), BytesOf(image));
}

// A damaged file that ends inside the last chunk's Name (found by fuzzing): a new payload
// lengthens the file, and the header's missing bytes become the zero bytes they read as, so
// the chunk keeps its name and the chain stays as it was.
TEST(ChunkEdit, AHeaderTheFileCutShortKeepsItsName) {
    const std::vector<std::uint8_t> whole = BytesOf(ThreeChunks());
    // userdb's Name is cut after "user"
    const Image image = ImageOf(std::span(whole).first(0x3000 + 20));
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    ASSERT_EQ(chain.back().header.Name, "user");
    const std::vector<std::uint8_t> payload(300, 0x5A);
    const std::vector<std::uint8_t> bytes =
        ImageWithChunkPayload(image, chain, chain.back(), payload);
    ASSERT_EQ(bytes.size(), 0x3000 + 128 + 300u);
    const std::vector<ChunkEntry> after = ChunkChain(ImageOf(bytes));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.back().header.Name, "user");
    EXPECT_TRUE(after.back().crcOk);
    EXPECT_TRUE(std::all_of(bytes.begin() + 0x3000 + 20, bytes.begin() + 0x3000 + 128,
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(ChunkEdit, RefusalsLeaveNothingComputed) {
    const Image image = ThreeChunks();
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    struct Case {
        std::string name;
        std::size_t chunk;
        std::size_t size;
        std::string told;
    };
    const Case cases[] = {
        {"an empty payload", 1, 0, "empty"},
        {"one byte into the next chunk", 1, 0x2000 - 128 + 1, "next chunk at 0x00003000"},
        {"the last chunk past 2 MiB", 2, ImageCapacity - 0x3000 - 128 + 1, "2097152 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ImageWithChunkPayload(image, chain, chain[c.chunk],
                                  std::vector<std::uint8_t>(c.size, 1));
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
        }
    }
    // Exactly up to the next chunk, and exactly up to 2 MiB, fit.
    EXPECT_NO_THROW(
        ImageWithChunkPayload(image, chain, chain[1], std::vector<std::uint8_t>(0x2000 - 128)));
    EXPECT_EQ(ImageWithChunkPayload(image, chain, chain[2],
                                    std::vector<std::uint8_t>(ImageCapacity - 0x3000 - 128))
                  .size(),
              ImageCapacity);
}

TEST(ChunkEdit, AChunkRunningPastTheEndIsNotTakenOut) {
    Image image = ThreeChunks();
    WriteBigEndian(std::span(image.ImageBuffer), 0x3000 + kChunkLengthAt, 0x2000);
    const ChunkEntry last = ChunkChain(image)[2];
    EXPECT_THROW(ChunkBytes(image, last, ChunkPart::Whole), Error);
    EXPECT_THROW(ChunkBytes(image, last, ChunkPart::Payload), Error);
    WriteBigEndian(std::span(image.ImageBuffer), 0x3000 + kChunkLengthAt, 100);
    EXPECT_EQ(ChunkBytes(image, ChunkChain(image)[2], ChunkPart::Whole).size(), 116u);
    EXPECT_THROW(ChunkBytes(image, ChunkChain(image)[2], ChunkPart::Payload), Error);
}

// A one-byte hand edit: the chunk's CRC field alone changes, and every CRC holds again.
TEST(CrcRepair, AHandEditChangesOnlyTheCrcField) {
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        Image image = ImageOfFile(testing::SamplePath(family));
        const std::vector<std::uint8_t> original = BytesOf(image);
        image.ImageBuffer[0x10100] ^= 0x01;  // inside the main code's payload
        const RepairedCrcs repaired = RepairCrcs(image);
        ASSERT_EQ(repaired.repairs.size(), 1u);
        EXPECT_EQ(repaired.repairs[0].offset, 0x10000u);
        EXPECT_EQ(repaired.repairs[0].stored, ReadBE32(image, 0x10000 + kChunkCrcAt));
        EXPECT_EQ(Differences(BytesOf(image), repaired.bytes),
                  (std::vector<std::size_t>{0x1000C, 0x1000D, 0x1000E, 0x1000F}));
        EXPECT_TRUE(std::ranges::all_of(ChunkChain(ImageOf(repaired.bytes)), &ChunkEntry::crcOk));
        EXPECT_TRUE(RepairCrcs(ImageOfFile(testing::SamplePath(family))).repairs.empty());
    }
}

// A first chunk whose coverage holds the second chunk's CRC field: repairing the second
// makes the first wrong again, and the repair goes on until both hold.
TEST(CrcRepair, AnOverlappingChainSettles) {
    Image image = ThreeChunks();
    WriteBigEndian(std::span(image.ImageBuffer), kChunkLengthAt, 0x1100);  // reaches 0x1110
    image.ImageBuffer[0x1090] ^= 0xFF;
    const RepairedCrcs repaired = RepairCrcs(image);
    EXPECT_EQ(repaired.repairs.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(ChunkChain(ImageOf(repaired.bytes)), &ChunkEntry::crcOk));
    EXPECT_TRUE(repaired.pastTheEnd.empty());

    WriteBigEndian(std::span(image.ImageBuffer), 0x3000 + kChunkLengthAt, 0x2000);
    EXPECT_EQ(RepairCrcs(image).pastTheEnd.size(), 1u);
}

TEST(ImageDiff, NamesWhatDiffersOfEachChunk) {
    const Image a = ThreeChunks();
    EXPECT_TRUE(DiffImages(a, a).Same());

    Image b = ThreeChunks();
    b.ImageBuffer[0x1100] ^= 1;
    b.ImageBuffer[0x1200] ^= 1;
    WriteBigEndian(std::span(b.ImageBuffer), 0x1000 + kChunkIdAt, 9);
    b.ImageBuffer[0x3F00] = 0x42;  // a gap behind the last chunk
    const ImageDiff diff = DiffImages(a, b);
    ASSERT_EQ(diff.chunks.size(), 3u);
    EXPECT_EQ(diff.chunks[0].status, ChunkDifference::Same);
    const ChunkDiff& changed = diff.chunks[1];
    EXPECT_EQ(changed.status, ChunkDifference::Changed);
    EXPECT_EQ(changed.fields, (std::vector<std::string_view>{"Id", "payload"}));
    EXPECT_EQ(changed.payloadBytesDiffer, 2u);
    EXPECT_EQ(changed.firstDifference, 0x1100u);
    EXPECT_EQ(diff.outsideBytesDiffer, 1u);
    EXPECT_FALSE(diff.Same());

    // A chain that ends earlier in B: its last chunk is only in A, and every byte behind
    // B's chain, which B lacks, lies outside B's chunks: all 0x1000 of them differ.
    Image shorter = ThreeChunks();
    WriteBigEndian(std::span(shorter.ImageBuffer), 0x1000 + kChunkOffsetAt, 0);
    shorter.ImageLength = 0x3000;
    const ImageDiff cut = DiffImages(a, shorter);
    EXPECT_EQ(cut.chunks.back().status, ChunkDifference::OnlyA);
    // The Offset lies before the CRC's coverage: the CRC stays.
    EXPECT_EQ(cut.chunks[1].fields, std::vector<std::string_view>{"Offset"});
    EXPECT_EQ(cut.outsideBytesDiffer, 0x1000u);
}

}  // namespace
}  // namespace velmora::firmware
