// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "common/Error.h"
#include "generators/payloads/gui/GuiData.h"
#include "generators/payloads/gui/ZlibStreamFit.h"

namespace velmora::payloads {
namespace {

// Below 65,536, so even a fully stored copy fits the 16-bit LEN of one stored block.
constexpr std::size_t kDataSize = 20'000;
constexpr std::size_t kMinStored = 600;

std::vector<std::uint8_t> SampleData(std::uint32_t noise) {
    // Only the noise varies between calls, so the fit searches over one repeatable family of data.
    return MakeGuiData({kDataSize, 0x1234, noise});
}

TEST(FitZlibStream, HitsTheSizeExactlyWithAtLeastTheRequiredBytesStored) {
    for (const std::size_t size : {std::size_t{7'001}, std::size_t{10'000}, std::size_t{12'345}}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> stream = FitZlibStream(SampleData, kMinStored, size);
        ASSERT_EQ(stream.size(), size);
        // LEN is little-endian, low byte first: 0x58 0x02 reads as 0x258, which is 600.
        const std::size_t stored = stream[3] | stream[4] << 8;  // the stored block's LEN
        EXPECT_GE(stored, kMinStored);

        std::vector<std::uint8_t> data(kDataSize);
        uLongf length = static_cast<uLongf>(data.size());
        ASSERT_EQ(uncompress(data.data(), &length, stream.data(), static_cast<uLong>(size)), Z_OK);
        EXPECT_EQ(length, kDataSize);
        EXPECT_EQ(data[0], 0x01);
        EXPECT_EQ(data[1], 'T');
    }
}

TEST(FitZlibStream, RefusesASizeTheDataCannotReach) {
    // With 600 bytes stored and 11 bytes of zlib and block framing, 700 leaves 89 bytes for the
    // other 19,400. The second size is too large instead: storing all the data needs little more
    // than 20,000 bytes.
    EXPECT_THROW(FitZlibStream(SampleData, kMinStored, 700), Error);
    EXPECT_THROW(FitZlibStream(SampleData, kMinStored, 3 * kDataSize), Error);
}

}  // namespace
}  // namespace velmora::payloads
