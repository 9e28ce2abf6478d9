#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/testing/TestFiles.h"

namespace velmora::mpeg2lib {
namespace {

// The program carries the decoder library padded with zero bytes to its payload size.
TEST(CarriedDecoderLibrary, IsTheLibraryPaddedWithZeroBytes) {
    constexpr std::size_t kPayloadSize = 89'088;
    const std::vector<std::uint8_t> library = testing::ReadFile(VELMORA_DECODER_LIBRARY);
    const std::vector<std::uint8_t> carried = testing::ReadFile(VELMORA_CARRIED_DECODER_LIBRARY);
    ASSERT_EQ(carried.size(), kPayloadSize);
    ASSERT_LE(library.size(), carried.size());
    EXPECT_TRUE(std::equal(library.begin(), library.end(), carried.begin()));
    EXPECT_TRUE(std::all_of(carried.begin() + static_cast<std::ptrdiff_t>(library.size()),
                            carried.end(), [](std::uint8_t byte) { return byte == 0; }));
}

}  // namespace
}  // namespace velmora::mpeg2lib
