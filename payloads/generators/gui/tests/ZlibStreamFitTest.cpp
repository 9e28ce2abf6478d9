/*
 * Checks that FitZlibStream returns a zlib stream of exactly the requested size that still unpacks
 * to the complete data, and that it throws for sizes out of reach. The data is passed as a
 * function of a noise amount, not as finished bytes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "common/Error.h"
#include "payloads/generators/gui/GuiData.h"
#include "payloads/generators/gui/ZlibStreamFit.h"

namespace velmora::payloads {
namespace {

constexpr std::size_t DataSize = 20'000;
constexpr std::size_t MinStored = 600;

std::vector<std::uint8_t> SampleData(std::uint32_t noise) {
    return MakeGuiData({DataSize, 0x1234, noise});
}

TEST(FitZlibStream, HitsTheSizeExactlyWithAtLeastTheRequiredBytesStored) {
    for (const std::size_t size : {std::size_t{7'001}, std::size_t{10'000}, std::size_t{12'345}}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> stream = FitZlibStream(SampleData, MinStored, size);
        ASSERT_EQ(stream.size(), size);
        // Two zlib header bytes and one byte with the block's type come first, then the length,
        // low byte first: 600 is 58 02. This holds only while the stored block leads the stream.
        const std::size_t stored = stream[3] | stream[4] << 8;  // the stored block's LEN
        EXPECT_GE(stored, MinStored);

        std::vector<std::uint8_t> data(DataSize);
        uLongf length = static_cast<uLongf>(data.size());
        ASSERT_EQ(uncompress(data.data(), &length, stream.data(), static_cast<uLong>(size)), Z_OK);
        EXPECT_EQ(length, DataSize);
        EXPECT_EQ(data[0], 0x01);
        EXPECT_EQ(data[1], 'T');
    }
}

TEST(FitZlibStream, RefusesASizeTheDataCannotReach) {
    // After 600 stored bytes, 700 leaves under 100 for the other 19,400.
    EXPECT_THROW(FitZlibStream(SampleData, MinStored, 700), Error);
    EXPECT_THROW(FitZlibStream(SampleData, MinStored, 3 * DataSize), Error);
}

}  // namespace
}  // namespace velmora::payloads
