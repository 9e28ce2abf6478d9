// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "decoder/LogoStream.h"

namespace velmora::decoder {
namespace {

// ReadLogoStream serves bytes by position, and the 32-bit user value a LogoStream hands out is
// what leads a call back to that stream's bytes. One test takes a ten-byte stream through reads
// inside, across and outside its ends. The other keeps two streams alive at once, then reads with
// the value of one that is gone. A read that can deliver nothing returns 0.
TEST(ReadLogoStream, DeliversWhatIsLeftAndNothingOutsideTheStream) {
    const std::vector<std::uint8_t> bytes{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const LogoStream stream(bytes);
    struct Case {
        std::int64_t position;
        std::uint32_t count;
        std::vector<std::uint8_t> delivered;
    };
    const Case cases[] = {
        {0, 4, {10, 11, 12, 13}},
        {6, 4, {16, 17, 18, 19}},
        {7, 8, {17, 18, 19}},  // fewer at the end
        {9, 1, {19}},
        {10, 4, {}},  // at the end
        {50, 4, {}},  // past it
        {-1, 4, {}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " +" + std::to_string(c.count));
        std::array<std::uint8_t, 16> buffer{};
        // No byte of the stream is 0xEE, so a write past the delivered bytes shows up.
        buffer.fill(0xEE);
        const std::uint32_t got =
            ReadLogoStream(c.position, buffer.data(), c.count, stream.UserValue());
        // For position 7 and count 8 only three bytes remain, so got is 3 and buffer[3] must still
        // be 0xEE.
        ASSERT_EQ(got, c.delivered.size());
        EXPECT_TRUE(std::equal(c.delivered.begin(), c.delivered.end(), buffer.begin()));
        EXPECT_EQ(buffer[got], 0xEE);  // nothing written beyond
    }
    EXPECT_EQ(stream.Size(), 10);
}

TEST(ReadLogoStream, TheUserValuePicksTheStreamWhileItLives) {
    std::array<std::uint8_t, 1> byte{};
    std::uint32_t goneUser = 0;
    {
        const LogoStream first(std::vector<std::uint8_t>{1});
        const LogoStream second(std::vector<std::uint8_t>{2});
        ASSERT_NE(first.UserValue(), second.UserValue());
        ASSERT_EQ(ReadLogoStream(0, byte.data(), 1, first.UserValue()), 1u);
        EXPECT_EQ(byte[0], 1);
        ASSERT_EQ(ReadLogoStream(0, byte.data(), 1, second.UserValue()), 1u);
        EXPECT_EQ(byte[0], 2);
        // The number is copied out because it has to outlast the stream, which is destroyed at the
        // end of this block.
        goneUser = second.UserValue();
    }
    EXPECT_EQ(ReadLogoStream(0, byte.data(), 1, goneUser), 0u);
    EXPECT_EQ(ReadLogoStream(0, byte.data(), 1, 0xFFFFFFFF), 0u);
}

}  // namespace
}  // namespace velmora::decoder
