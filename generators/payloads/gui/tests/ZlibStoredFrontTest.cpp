// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "common/Error.h"
#include "generators/payloads/gui/ZlibStoredFront.h"

namespace velmora::payloads {
namespace {

// The size is the room for the result and must be at least the inflated length, or uncompress
// reports an error. The final resize cuts the buffer to what was produced, so short output shows
// up as a difference.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> data(size);
    uLongf length = static_cast<uLongf>(data.size());
    EXPECT_EQ(uncompress(data.data(), &length, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    data.resize(length);
    return data;
}

TEST(ZlibStoredFront, StoredBytesSitInPlaceAndTheStreamInflatesToTheData) {
    std::vector<std::uint8_t> data(5000);
    // Runs of 7 equal bytes, repeating every 350, leave the part behind the stored bytes easy to
    // compress.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i / 7 % 50);
    // The counts cover nothing stored, the smallest part, a middle one and everything stored.
    for (const std::size_t stored :
         {std::size_t{0}, std::size_t{1}, std::size_t{300}, data.size()}) {
        SCOPED_TRACE(stored);
        const std::vector<std::uint8_t> stream = ZlibStoredFront(data, stored);
        EXPECT_EQ(stream[0], 0x78);
        EXPECT_EQ(stream[1], 0x01);
        EXPECT_TRUE(
            std::equal(data.begin(), data.begin() + stored, stream.begin() + kStoredDataAt));
        EXPECT_EQ(Inflate(stream, data.size()), data);
    }
}

TEST(ZlibStoredFront, RefusesAStoredPartLargerThanTheData) {
    const std::vector<std::uint8_t> data(10, 0x42);
    // One byte more than the data holds is the smallest count that must be refused.
    EXPECT_THROW(ZlibStoredFront(data, 11), Error);
}

}  // namespace
}  // namespace velmora::payloads
