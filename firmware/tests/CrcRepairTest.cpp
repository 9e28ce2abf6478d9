// SPDX-License-Identifier: GPL-3.0-or-later
// CRC repair on chains whose chunks overlap: only CRC fields change, one pass settles every
// chunk, and a repair that would rewrite the chain itself is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/CrcRepair.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::firmware {
namespace {

using fixture::ImageOf;

std::vector<std::uint32_t> Positions(const Image& image) {
    std::vector<std::uint32_t> positions;
    for (const ChunkEntry& entry : ChunkChain(image)) positions.push_back(entry.offset);
    return positions;
}

void Put(Image& image, std::uint64_t at, std::uint32_t value) {
    WriteBigEndian(std::span(image.ImageBuffer), at, value);
}

// The CRC the chunk at `at` needs.
std::uint32_t RightCrc(const Image& image, std::uint32_t at) {
    return *ComputeChunkCrc(image, at);
}

// Two chunks whose headers overlap: the first at 0 with its Offset `distance`, the second at
// `distance`, the last. Each field is written in turn, so where they share bytes the later
// one stands; then the second chunk's CRC is made right or wrong, then the first's.
Image OverlappingHeaders(std::uint32_t distance, bool secondRight) {
    Image image;
    image.ImageLength = 0x1000;
    for (std::uint32_t i = 0; i < image.ImageLength; ++i) {
        image.ImageBuffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    Put(image, distance + kChunkIdAt, 2);
    Put(image, distance + kChunkLengthAt, 0x100);
    Put(image, distance + kChunkOffsetAt, 0);
    Put(image, kChunkIdAt, 1);
    Put(image, kChunkLengthAt, 0x300);
    Put(image, kChunkOffsetAt, distance);
    if (ComputeChunkCrc(image, distance)) {
        Put(image, distance + kChunkCrcAt, RightCrc(image, distance) ^ (secondRight ? 0 : 1));
    }
    // Kept far from any position, so that where it is the second chunk's Offset the chain
    // still ends there.
    Put(image, kChunkCrcAt, RightCrc(image, 0) ^ 0x80000000u);
    if (ReadBE32(image, kChunkCrcAt) < ImageCapacity) Put(image, kChunkCrcAt, ImageCapacity);
    return image;
}

// The CRC field of one chunk in another's Id, Length, Offset or Name: writing it would move,
// resize, retarget or rename a chunk, so the repair is refused, naming both chunks and the
// field. In a Version field it is only a CRC field that happens to lie there: repaired.
TEST(CrcRepair, ACrcFieldInAnotherChunksChainFieldsIsRefused) {
    struct Case {
        std::uint32_t distance;
        bool secondRight;
        std::string told;
    };
    const Case cases[] = {
        {4, true, "the CRC field of the chunk "},
        {4, true, " at 0x00000000 lies in the Offset field of the chunk "},
        {8, true, " at 0x00000000 lies in the Length field of the chunk "},
        {12, true, " at 0x00000000 lies in the Id field of the chunk "},
        {16, false, " at 0x00000010 lies in the Name field of the chunk "},
        {4, false, " at 0x00000004 lies in the Name field of the chunk "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const Image image = OverlappingHeaders(c.distance, c.secondRight);
        ASSERT_EQ(Positions(image), (std::vector<std::uint32_t>{0, c.distance}));
        try {
            RepairCrcs(image);
            ADD_FAILURE() << "repaired";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nothing was written"), std::string::npos);
        }
    }

    const Image image = OverlappingHeaders(20, false);
    const RepairedCrcs repaired = RepairCrcs(image);
    ASSERT_EQ(repaired.repairs.size(), 2u);
    const Image after = ImageOf(repaired.bytes);
    EXPECT_EQ(Positions(after), (std::vector<std::uint32_t>{0, 20}));
    EXPECT_TRUE(std::ranges::all_of(ChunkChain(after), &ChunkEntry::crcOk));
    for (std::size_t i = 0; i < repaired.bytes.size(); ++i) {
        const bool crcField = (i >= 12 && i < 16) || (i >= 32 && i < 36);
        if (!crcField) {
            ASSERT_EQ(repaired.bytes[i], image.ImageBuffer[i]) << i;
        }
    }
}

// Chains of every shape a damaged or hand-made image can have: chunks a few bytes to a few
// hundred apart, coverages that end anywhere, past the next chunks or past the file. Each
// repair is refused, or changes only the CRC fields of the chunks it names, leaves the chain
// as it was, and makes every CRC inside the file hold; a second repair finds nothing.
TEST(CrcRepair, EveryChainSettlesInOnePassOrIsRefusedUntouched) {
    std::mt19937 engine(20261214);
    const auto random = [&] { return static_cast<std::uint32_t>(engine()); };
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Image image;
        image.ImageLength = 512 + random() % 3000;
        for (std::uint32_t i = 0; i < image.ImageLength; ++i) {
            image.ImageBuffer[i] = static_cast<std::uint8_t>(random());
        }
        const std::uint32_t spread = round % 2 == 0 ? 40 : 400;
        for (std::uint32_t at = 0; at + 16 < image.ImageLength;) {
            const std::uint32_t step = 1 + random() % spread;
            Put(image, at + kChunkOffsetAt, at + step + 16 < image.ImageLength ? step : 0);
            Put(image, at + kChunkLengthAt, random() % (image.ImageLength - at));
            at += step;
        }
        const std::vector<ChunkEntry> before = ChunkChain(image);
        RepairedCrcs repaired;
        try {
            repaired = RepairCrcs(image);
        } catch (const Error&) {
            ++refused;
            continue;
        }
        const Image after = ImageOf(repaired.bytes);
        const std::vector<ChunkEntry> chain = ChunkChain(after);
        ASSERT_EQ(chain.size(), before.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].offset, before[i].offset);
            EXPECT_EQ(chain[i].header.Name, before[i].header.Name);
            EXPECT_EQ(chain[i].header.Length, before[i].header.Length);
            EXPECT_TRUE(chain[i].crcOk || !chain[i].computedCrc) << chain[i].offset;
        }
        std::vector<bool> repairedField(image.ImageLength, false);
        for (const CrcRepair& repair : repaired.repairs) {
            EXPECT_NE(repair.stored, repair.repaired);
            EXPECT_EQ(ReadBE32(after, repair.offset + kChunkCrcAt), repair.repaired);
            std::fill_n(repairedField.begin() + repair.offset + kChunkCrcAt, 4, true);
        }
        for (std::uint32_t i = 0; i < image.ImageLength; ++i) {
            if (!repairedField[i]) {
                ASSERT_EQ(after.ImageBuffer[i], image.ImageBuffer[i]) << i;
            }
        }
        EXPECT_TRUE(RepairCrcs(after).repairs.empty());
    }
    // Both kinds of answer were met.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 400);
}

// The hostile image a damaged file can be: 2 MiB with a chunk every 128 bytes, each
// covering the rest of the file, every CRC wrong. Repaired in one pass from the end, every
// CRC holds.
TEST(CrcRepair, ADenseChainOfTwoMebibytesIsRepairedWhole) {
    Image image;
    image.ImageLength = ImageCapacity;
    for (std::uint32_t i = 0; i < image.ImageLength; ++i) {
        image.ImageBuffer[i] = static_cast<std::uint8_t>(i * 13 + (i >> 9));
    }
    for (std::uint32_t at = 0; at < ImageCapacity; at += 128) {
        Put(image, at + kChunkLengthAt, ImageCapacity - at - 16);
        Put(image, at + kChunkOffsetAt, at + 128 < ImageCapacity ? 128 : 0);
    }
    const RepairedCrcs repaired = RepairCrcs(image);
    EXPECT_EQ(repaired.repairs.size(), ImageCapacity / 128);
    const std::vector<ChunkEntry> chain = ChunkChain(ImageOf(repaired.bytes));
    ASSERT_EQ(chain.size(), ImageCapacity / 128);
    EXPECT_TRUE(std::ranges::all_of(chain, &ChunkEntry::crcOk));
}

// Taking a register back over zero bytes undoes carrying it on over them.
TEST(ChunkCrc, ARegisterCarriedOverZerosCanBeTakenBack) {
    for (const std::uint32_t crc : {0x00000001u, 0x04C11DB7u, 0xFFFFFFFFu, 0x89ABCDEFu}) {
        for (const std::uint64_t count : {1ull, 2ull, 127ull, 2'097'152ull, 1ull << 40}) {
            EXPECT_EQ(CrcBeforeZeros(CrcAfterZeros(crc, count), count), crc);
            EXPECT_EQ(CrcAfterZeros(CrcBeforeZeros(crc, count), count), crc);
        }
    }
    const std::vector<std::uint8_t> zeros(300, 0);
    EXPECT_EQ(CrcBeforeZeros(CrcUpdateBytewise(0x1234, zeros), 300), 0x1234u);
}

void FlipBit(Image& image, std::uint32_t at) {
    image.ImageBuffer[at] ^= 0x01;
}

// A failing CRC whose chunk is byte for byte the original's was read that way from the chip:
// a bad read the repair would hide. One whose bytes changed since is explained by the change.
// A chunk left alone keeps its wrong CRC; a chunk whose coverage holds it is repaired over
// it as it is, so that its CRC holds once written.
TEST(CrcRepair, AChunkLeftAloneKeepsItsCrcAndTheOthersSeeItAsItIs) {
    for (const std::uint32_t distance : {0x40u, 0x200u}) {
        SCOPED_TRACE(distance);
        const Image image = OverlappingHeaders(distance, false);
        const std::uint32_t second = distance;
        const std::uint32_t leftAlone[] = {second};
        const RepairedCrcs repaired = RepairCrcs(image, leftAlone);
        ASSERT_EQ(repaired.repairs.size(), 1u);
        EXPECT_EQ(repaired.repairs[0].offset, 0u);
        const Image written = ImageOfBytes(repaired.bytes, "written");
        EXPECT_EQ(ReadBE32(written, second + kChunkCrcAt), ReadBE32(image, second + kChunkCrcAt));
        EXPECT_NE(ReadBE32(written, second + kChunkCrcAt), RightCrc(written, second));
        EXPECT_EQ(ReadBE32(written, kChunkCrcAt), RightCrc(written, 0));
    }
}

TEST(CrcRepair, AFailingChunkLeftAsReadIsSuspectedOfABadRead) {
    struct Case {
        const char* what;
        void (*change)(Image& original, Image& image);
        std::vector<std::uint32_t> suspects;
    };
    const std::vector<Case> cases{
        {"nothing fails", [](Image&, Image&) {}, {}},
        {"read failing, left alone",
         [](Image& original, Image& image) {
             FlipBit(original, 0x1000 + 200);
             image = original;
         },
         {0x1000}},
        {"changed here and failing",
         [](Image&, Image& image) { FlipBit(image, 0x1000 + 200); },
         {}},
        {"read failing, then changed further",
         [](Image& original, Image& image) {
             FlipBit(original, 0x1000 + 200);
             image = original;
             FlipBit(image, 0x1000 + 300);
         },
         {}},
        {"two read failing, one of them changed",
         [](Image& original, Image& image) {
             FlipBit(original, 0x3000 + 130);
             FlipBit(original, 0x1000 + 200);
             image = original;
             FlipBit(image, 0x1000 + 300);
         },
         {0x3000}},
        {"its CRC field alone changed here",
         [](Image&, Image& image) { FlipBit(image, 0x3000 + kChunkCrcAt); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image original = fixture::ThreeChunks();
        Image image = original;
        c.change(original, image);
        std::vector<std::uint32_t> suspects;
        for (const ChunkEntry& entry : FailingAsRead(image, original)) {
            suspects.push_back(entry.offset);
        }
        EXPECT_EQ(suspects, c.suspects);
    }
}

// A failing chunk the original file is too short to hold is not the original's.
TEST(CrcRepair, AChunkPastTheOriginalsEndIsNotSuspected) {
    Image original = fixture::ThreeChunks();
    original.ImageBuffer[0x3000 + 130] ^= 0x01;
    const Image image = original;
    original.ImageLength = 0x3000 + 100;
    EXPECT_TRUE(FailingAsRead(image, original).empty());
}

TEST(CrcRepair, ASuspectedChunkIsToldByNameAndOffset) {
    Image image = fixture::ThreeChunks();
    image.ImageBuffer[0x1000 + 200] ^= 0x01;
    const std::vector<ChunkEntry> suspects = FailingAsRead(image, image);
    ASSERT_EQ(suspects.size(), 1u);
    EXPECT_EQ(SuspectReadLine(suspects[0]),
              "the chunk maincodeC at 0x00001000 fails its CRC with the bytes the chip was read "
              "with: likely a bad read; read the chip again before repairing");
}

}  // namespace
}  // namespace velmora::firmware
