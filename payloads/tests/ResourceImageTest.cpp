// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "payloads/ResourceImage.h"

namespace velmora::payloads {
namespace {

// The prefix written out byte by byte, field by field, little-endian, texts in UTF-16.
constexpr std::uint8_t kExpectedPrefix[96] =
    {
        0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,  // empty entry: data size 0, header 32
        0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // type and name ordinals 0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // data version, flags, language
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // version, characteristics
        0xEF, 0xB4, 0x02, 0x00, 0x40, 0x00, 0x00, 0x00,  // real entry: 177391 bytes, header 64
        'E',  0,    'X',  0,    'E',  0,    'F',  0,    'I', 0,   'L', 0,   'E',
        0,    0,    0,    'V',  0,    'E',  0,    'R',  0,   'S', 0,   'I', 0,
        'O',  0,    'N',  0,    'H',  0,    'I',  0,    'A', 0,   0,   0,  // "VERSIONHIA"
        0x00, 0x00,                                                        // alignment
        0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x0C, 0x04,  // data version, flags 0x30, 0x040C
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // version, characteristics
};

TEST(ResourceImage, PrefixIsExactlyTheCompiledResourceHeader) {
    EXPECT_TRUE(std::equal(kResourcePrefix.begin(), kResourcePrefix.end(), kExpectedPrefix));
}

TEST(ResourceImage, ImageIsThePrefixThenThePayload) {
    const std::vector<std::uint8_t> payload = {1, 2, 3};
    const auto image = MakeResourceImage(payload);
    ASSERT_EQ(image.size(), 99u);
    EXPECT_TRUE(std::equal(kResourcePrefix.begin(), kResourcePrefix.end(), image.begin()));
    const ResourceImage resource{"X", kResourceType, image};
    EXPECT_EQ(std::vector(resource.payload().begin(), resource.payload().end()), payload);
}

TEST(FindResource, MatchesNameAndTypeWithoutRegardToCase) {
    const std::vector<std::uint8_t> image(100);
    const ResourceImage table[] = {{"VERSIONH", "EXEFILE", image}, {"VERSIONHI", "EXEFILE", image}};
    for (const char* name : {"versionh", "VERSIONH", "VersionH"}) {
        EXPECT_EQ(FindResource(table, "EXEFILE", name), &table[0]) << name;
    }
    EXPECT_EQ(FindResource(table, "exefile", "versionHI"), &table[1]);
    EXPECT_EQ(FindResource(table, "EXEFILE", "versionhia"), nullptr);
    EXPECT_EQ(FindResource(table, "RCDATA", "versionh"), nullptr);
}

}  // namespace
}  // namespace velmora::payloads
