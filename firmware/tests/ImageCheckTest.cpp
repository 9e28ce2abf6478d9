// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "common/testing/TestFiles.h"
#include "firmware/ImageCheck.h"

namespace velmora::firmware {
namespace {

// Checks the test that decides whether a loaded image looks like firmware, by signature texts at
// fixed offsets. Images are built in memory by writing text without a terminating zero, or loaded
// from files to see what a reused or empty buffer gives. The offset and length are not checked
// here, so callers must stay inside the buffer.
void PutText(Image& image, std::size_t at, std::string_view text) {
    std::memcpy(image.ImageBuffer.data() + at, text.data(), text.size());
}

Image PlausibleImage(std::string_view version, std::string_view mainCodeName) {
    Image image;
    PutText(image, 0x10, "bootloader");
    PutText(image, 0x20, version);
    PutText(image, 0x10010, mainCodeName);
    image.ImageLength = static_cast<std::uint32_t>(ImageCapacity);
    return image;
}

TEST(ImageCheck, AcceptsTheSignaturesOnlyOnTheirOwnBytes) {
    struct Case {
        std::string_view version;
        std::string_view mainCode;
    };
    // The last case holds the bare prefixes, SMT and maincode, so whatever follows them does not
    // count. With bootloader that makes 10 + 3 + 8 = 21 deciding bytes.
    for (const Case& c : {Case{"SMT01", "maincodeB"}, Case{"SMT03.2", "maincodeC"},
                          Case{"SMTxx", "maincodeCS"}, Case{"SMT", "maincode"}}) {
        SCOPED_TRACE(std::string(c.version) + " " + std::string(c.mainCode));
        EXPECT_TRUE(ImageCheck(PlausibleImage(c.version, c.mainCode)));
    }
}

// Each of the 21 signature bytes alone decides: changing any one rejects the image.
TEST(ImageCheck, ChangingAnyOneSignatureByteRejects) {
    const Image good = PlausibleImage("SMT03", "maincodeC");
    for (const BytesAt& signature : kImageSignatures) {
        for (std::size_t i = 0; i < signature.bytes.size(); ++i) {
            // A fresh copy for each round, so exactly one byte differs from the accepted image.
            Image image = good;
            // Flips the case of an ASCII letter: S (0x53) becomes s (0x73). The comparison must
            // therefore be case-sensitive.
            image.ImageBuffer[signature.at + i] ^= 0x20;
            EXPECT_FALSE(ImageCheck(image)) << "byte " << signature.at + i;
        }
    }
}

TEST(ImageCheck, AShortFileAfterAValidImageIsRejected) {
    testing::TempDir dir;
    Image valid = PlausibleImage("SMT01", "maincodeB");
    testing::WriteFile(dir.file("valid.bin"), valid.ImageBuffer);
    testing::WriteFile(dir.file("short.bin"), std::string(100, 'x'));
    Image image;
    LoadImage(image, dir.file("valid.bin"));
    EXPECT_TRUE(ImageCheck(image));
    // Goes into the same Image on purpose. The 100 letters cover the texts at 0x10 and 0x20, while
    // 0x10010 lies beyond the new length.
    LoadImage(image, dir.file("short.bin"));
    EXPECT_FALSE(ImageCheck(image));
}

TEST(ImageCheck, AnEmptyFirstFileIsRejected) {
    testing::TempDir dir;
    testing::WriteFile(dir.file("empty.bin"), std::string_view{});
    Image image;
    LoadImage(image, dir.file("empty.bin"));
    EXPECT_FALSE(ImageCheck(image));
}

}  // namespace
}  // namespace velmora::firmware
