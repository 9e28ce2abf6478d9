// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "mpeg2lib/Mpeg2LibFile.h"

namespace velmora::mpeg2lib {
namespace {

// The program carries the decoder library padded with zero bytes to its payload size.
TEST(CarriedDecoderLibrary, IsTheLibraryPaddedWithZeroBytes) {
    constexpr std::size_t kPayloadSize = MPEG2LIB_CARRIED_SIZE;
    const std::vector<std::uint8_t> library = testing::ReadFile(VELMORA_DECODER_LIBRARY);
    const std::vector<std::uint8_t> carried = testing::ReadFile(VELMORA_CARRIED_DECODER_LIBRARY);
    ASSERT_EQ(carried.size(), kPayloadSize);
    ASSERT_LE(library.size(), carried.size());
    EXPECT_TRUE(std::equal(library.begin(), library.end(), carried.begin()));
    EXPECT_TRUE(std::all_of(carried.begin() + static_cast<std::ptrdiff_t>(library.size()),
                            carried.end(), [](std::uint8_t byte) { return byte == 0; }));
}

// The build reads the exported names and the padded size out of Mpeg2LibFile.h by pattern;
// it must read exactly what the program compiles from the same lines.
TEST(CarriedDecoderLibrary, TheBuildExportsTheNamesAndPadsToTheSizeTheProgramUses) {
#define VELMORA_ENTRY_POINT_NAME(name) #name,
    const std::vector<std::string> compiled{MPEG2LIB_ENTRY_POINTS(VELMORA_ENTRY_POINT_NAME)};
#undef VELMORA_ENTRY_POINT_NAME
    std::vector<std::string> built;
    const std::string list = VELMORA_BUILD_ENTRY_POINTS;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        built.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    EXPECT_EQ(built, compiled);
    EXPECT_EQ(VELMORA_BUILD_CARRIED_SIZE, MPEG2LIB_CARRIED_SIZE);
}

}  // namespace
}  // namespace velmora::mpeg2lib
