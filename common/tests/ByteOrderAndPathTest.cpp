// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "common/ByteOrder.h"
#include "common/DirectoryPath.h"

namespace velmora {
namespace {

// Checks the big-endian helpers and the trailing-slash rule against small tables. Each
// BigEndianCase row drives a write into zeroed bytes, a comparison of the whole array, and a read
// back from the same array.
struct BigEndianCase {
    std::size_t width;
    std::uint32_t value;
    std::array<std::uint8_t, 6> bytes;  // the value written at offset 1 of zeroed bytes
};

// Six bytes leave at least one zero on both sides of the widest value, so a write that strays
// outside its width shows up.
constexpr BigEndianCase kBigEndianCases[] = {
    {4, 0x0EF10100, {0x00, 0x0E, 0xF1, 0x01, 0x00, 0x00}},
    {4, 0xFFFFFFFF, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
    {2, 0x7F3C, {0x00, 0x7F, 0x3C, 0x00, 0x00, 0x00}},
    {1, 0xA5, {0x00, 0xA5, 0x00, 0x00, 0x00, 0x00}},
};

TEST(BigEndian, WritesTheMostSignificantByteFirstAndReadsItBack) {
    for (const BigEndianCase& c : kBigEndianCases) {
        std::array<std::uint8_t, 6> bytes{};
        WriteBigEndian(bytes, 1, c.value, c.width);
        EXPECT_EQ(bytes, c.bytes) << "width " << c.width;
        EXPECT_EQ(ReadBigEndian(bytes, 1, c.width), c.value) << "width " << c.width;
    }
}

TEST(BigEndian, NarrowWritesKeepOnlyTheLowBytesAndTouchNothingElse) {
    std::array<std::uint8_t, 4> bytes{0x11, 0x22, 0x33, 0x44};
    // Width 2 keeps 0x1234 of 0xABCD1234 and puts 0x12 and 0x34 at offsets 1 and 2; 0x11 and 0x44
    // around them must survive.
    WriteBigEndian(bytes, 1, 0xABCD1234, 2);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x11, 0x12, 0x34, 0x44}));
}

TEST(DirectoryPath, EndsWithExactlyOneSlash) {
    // Repeated slashes shrink to one, and an empty path becomes "/".
    constexpr std::pair<std::string_view, std::string_view> kCases[] = {
        {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"/tmp///", "/tmp/"},
        {"/", "/"},        {"", "/"},          {"rel/dir", "rel/dir/"},
    };
    for (const auto& [given, expected] : kCases) {
        EXPECT_EQ(WithOneTrailingSlash(given), expected) << given;
    }
}

}  // namespace
}  // namespace velmora
