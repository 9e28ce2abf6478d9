// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

// A plain bit-by-bit CRC-32/MPEG-2, independent of the table.
std::uint32_t BitwiseCrc(std::span<const std::uint8_t> bytes) {
    // The register starts with all bits set and is returned as it stands, with no final inversion,
    // so an empty span gives 0xFFFFFFFF, the value the empty cases below expect.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : bytes) {
        // Bits are taken from the highest down, so a byte enters at the top of the register.
        crc ^= std::uint32_t{byte} << 24;
        // The bit shifted out decides whether the polynomial is mixed in: 0x80000000 becomes
        // 0x04C11DB7, while 0x40000000 merely becomes 0x80000000.
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

TEST(ChunkCRC, TableHasTheKnownEntries) {
    // Entry i is what eight such steps make of i << 24. For 1, seven shifts reach 0x80000000 and
    // the eighth gives 0x04C11DB7; for 2 the polynomial comes one step sooner and is then doubled
    // to 0x09823B6E.
    EXPECT_EQ(ChunkCRC[0], 0u);
    EXPECT_EQ(ChunkCRC[1], 0x04C11DB7u);
    EXPECT_EQ(ChunkCRC[2], 0x09823B6Eu);
    EXPECT_EQ(ChunkCRC[255], 0xB1F740B4u);
}

TEST(CalculateCRC, KnownValuesOverTheFrontOfTheImage) {
    struct Case {
        const char* name;
        std::string_view front;
        // Inclusive: 8 covers all nine digits, 0 covers one byte and -1 covers none.
        std::int32_t lastIndex;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"empty staging file", "", -1, 0xFFFFFFFF},
        {"very negative index", "", -2'000'000, 0xFFFFFFFF},
        {"one zero byte", std::string_view("\0", 1), 0, 0x4E08BFB4},
        {"check string", "123456789", 8, 0x0376E6E7},
        {"only the first byte of the check string", "123456789", 0,
         BitwiseCrc(std::span(reinterpret_cast<const std::uint8_t*>("1"), 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        std::memcpy(image.ImageBuffer.data(), c.front.data(), c.front.size());
        EXPECT_EQ(CalculateCRC(image, c.lastIndex), c.expected);
    }
}

TEST(CalculateCRC, WholeBufferMatchesTheBitwiseCrc) {
    Image image;
    for (std::size_t i = 0; i < ImageCapacity; ++i) {
        image.ImageBuffer[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    }
    // The index is inclusive, so the last valid one is ImageCapacity - 1; ImageCapacity itself
    // would take in one byte too many and has to throw.
    EXPECT_EQ(CalculateCRC(image, static_cast<std::int32_t>(ImageCapacity - 1)),
              BitwiseCrc(image.ImageBuffer));
}

TEST(CalculateCRC, RefusesARangeBeyondTheBuffer) {
    Image image;
    EXPECT_THROW(CalculateCRC(image, static_cast<std::int32_t>(ImageCapacity)), Error);
}

TEST(CrcUpdate, ContinuingOverPiecesEqualsOnePass) {
    const std::string_view text = "123456789";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // With no final inversion, the CRC of "1234" is also the register from which "56789" goes on.
    EXPECT_EQ(CrcUpdate(CrcUpdate(kCrcInitial, bytes.first(4)), bytes.subspan(4)), 0x0376E6E7u);
    EXPECT_EQ(CrcOf(bytes), 0x0376E6E7u);
}

// Skipping zero bytes arithmetically equals feeding them one by one, for counts across the
// powers of two and for any register, including the initial one and 0.
TEST(CrcAfterZeros, EqualsFeedingTheZeroBytes) {
    const std::vector<std::uint8_t> zeros(70'000, 0);
    // Register 0 stays 0 however many zero bytes follow, while 0x80000001 has a bit at either end.
    for (const std::uint32_t start : {kCrcInitial, 0u, 0x0376E6E7u, 0x80000001u}) {
        // A count of 0 must leave the register alone; 65'537 is 2^16 + 1, two powers of two far
        // apart.
        for (const std::size_t count : {0, 1, 2, 3, 8, 255, 256, 4096, 65'537, 70'000}) {
            SCOPED_TRACE(::testing::Message() << std::hex << start << " " << std::dec << count);
            EXPECT_EQ(CrcAfterZeros(start, count), CrcUpdate(start, std::span(zeros).first(count)));
        }
    }
}

// The CRC of a middle range from the registers of the two prefixes, as the chunk chain
// takes it.
TEST(CrcAfterZeros, GivesARangesCrcFromTheRegistersOfItsPrefixes) {
    std::vector<std::uint8_t> bytes(10'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 11);
    }
    const auto span = std::span<const std::uint8_t>(bytes);
    for (const auto& [begin, end] : {std::pair{0, 10'000}, {16, 128}, {777, 9'999}, {500, 500}}) {
        // The prefixes start from 0, not kCrcInitial, because the CRC step is linear under XOR.
        // Advancing beforeBegin over the range's length gives the prefix's share of beforeEnd, so
        // the XOR cancels it and leaves the range's own CRC. For {500, 500} nothing is advanced,
        // both prefixes cancel and kCrcInitial remains.
        const std::uint32_t beforeBegin = CrcUpdate(0, span.first(begin));
        const std::uint32_t beforeEnd = CrcUpdate(0, span.first(end));
        EXPECT_EQ(CrcAfterZeros(kCrcInitial ^ beforeBegin, end - begin) ^ beforeEnd,
                  CrcOf(span.subspan(begin, end - begin)))
            << begin << ".." << end;
    }
}

TEST(CrcHex, EightUpperCaseDigits) {
    EXPECT_EQ(CrcHex(0x5B3BBCEF), "5B3BBCEF");
    // Seven significant digits: the leading zero has to be padded in.
    EXPECT_EQ(CrcHex(0x0376E6E7), "0376E6E7");
    EXPECT_EQ(CrcHex(0), "00000000");
}

}  // namespace
}  // namespace velmora::firmware
