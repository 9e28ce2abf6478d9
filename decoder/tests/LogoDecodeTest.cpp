// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoDecode.h"
#include "decoder/tests/DecoderFixture.h"
#include "mpeg2lib/tests/support/LongerStill.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::decoder {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// What the message of the error `run` raises says, or "" when it raises none.
template <typename Run>
std::string ErrorOf(Run run) {
    // Catching the base Error covers both file problems and DecodeError, which derives from it.
    try {
        run();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

using LogoDecode = DecoderTest;

TEST_F(LogoDecode, EachLogoOfTheSamplesIsItsPicture) {
    struct Case {
        std::string family;
        Logo logo;
        std::size_t still;  // in SampleStills()
    };
    const Case cases[] = {
        {"delta", Logo::Boot, 0}, {"delta", Logo::Radio, 1}, {"alpha", Logo::RadioBackground, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const stills::TestStill still = stills::SampleStills()[c.still];
        const DecodedFrame frame = DecodeLogo(decoder_, LogoOfFile(SamplePath(c.family), c.logo));
        ASSERT_EQ(frame.width, still.width);
        ASSERT_EQ(frame.height, still.height);
        // The sizes are asserted, not just expected, because the comparison below gets a bare
        // pointer and cannot tell where the pixels end. Converting the width first makes the whole
        // product a size_t.
        ASSERT_EQ(frame.pixels.size(), std::size_t(still.width) * still.height * 3);
        EXPECT_LT(
            stills::MeanFrameDifference(frame.pixels.data(), stills::ReadPicture(still.picture)),
            stills::kEncodingLoss);
    }
}

// The view cuts a fixed number of bytes; an image that ends before them is refused with
// the file's name instead of being decoded from zero bytes.
TEST_F(LogoDecode, RefusesWhatTheLogoViewWouldNotDecode) {
    std::vector<std::uint8_t> marked = ReadFile(SamplePath("delta"));
    const std::string marker = "TMPG";
    // Four bytes, without a terminating zero, overwrite the place where the radio logo's marker is
    // looked for. The boot logo's bytes stay as they were, which the last check of this test
    // relies on.
    std::copy(marker.begin(), marker.end(), marked.begin() + LogoTargetOf(Logo::Radio).markerAt());
    WriteFile(temp_.file("marked.bin"), marked);
    const std::vector<std::uint8_t> full = ReadFile(SamplePath("delta"));
    const auto& boot = LogoTargetOf(Logo::Boot);
    // The file ends exactly one byte before the boot logo's payload does, the closest case that
    // must still be refused.
    WriteFile(temp_.file("short.bin"),
              std::span(full).first(boot.payloadPosition + boot.bytesTaken - 1));
    // 2,097,153 is one byte above the limit of 2,097,152, or 2 MiB.
    WriteFile(temp_.file("oversized.bin"), std::vector<std::uint8_t>(2'097'153, 0));

    struct Case {
        std::string file;
        Logo logo;
        std::string told;
    };
    const Case cases[] = {
        {temp_.file("marked.bin"), Logo::Radio, "Error decoding video mpeg2"},
        {temp_.file("short.bin"), Logo::Boot, temp_.file("short.bin") + ": 32628 bytes needed"},
        {temp_.file("oversized.bin"), Logo::Boot, "larger than 2097152 bytes"},
        {temp_.file("none.bin"), Logo::Boot, "No such file"},
    };
    for (const Case& c : cases) {
        // The file is read inside the lambda as well, so errors from LogoOfFile and from
        // DecodeLogo are both caught.
        const std::string told = ErrorOf([&] { DecodeLogo(decoder_, LogoOfFile(c.file, c.logo)); });
        // The expected text may be any part of the message. If no error is raised, `told` is
        // empty, the search finds nothing and the case fails too.
        EXPECT_NE(told.find(c.told), std::string::npos) << c.file << ": " << told;
    }
    // The marked file's other logo is unharmed.
    EXPECT_EQ(
        ErrorOf([&] { DecodeLogo(decoder_, LogoOfFile(temp_.file("marked.bin"), Logo::Boot)); }),
        "");
}

// A boot logo one byte longer than the 32,628 bytes the view cuts: the window ends in the
// first three bytes of the still's end code, and the picture is the whole still's. (The
// still's own zero bytes before its end code make it that long.)
TEST_F(LogoDecode, ALogoCutInItsEndCodeIsItsPicture) {
    const auto& boot = LogoTargetOf(Logo::Boot);
    firmware::Image image = firmware::ImageOfFile(SamplePath("delta"));
    const DecodedFrame whole = DecodeLogo(decoder_, CutLogo(image, boot));
    std::vector<std::uint8_t> still = ReadFile(stills::SampleStills()[0].stream);
    const std::size_t longest = boot.bytesTaken + 1;
    ASSERT_LT(still.size(), longest);
    still.insert(still.end() - kSequenceEndCode.size(), longest - still.size(), 0x00);
    std::copy(still.begin(), still.end(), image.ImageBuffer.begin() + boot.payloadPosition);
    const std::vector<std::uint8_t> cut = CutLogo(image, boot);
    ASSERT_TRUE(std::equal(cut.end() - 3, cut.end(), kSequenceEndCode.begin()));
    const DecodedFrame shown = DecodeLogo(decoder_, cut);
    EXPECT_EQ(shown.width, whole.width);
    EXPECT_EQ(shown.height, whole.height);
    EXPECT_TRUE(shown.pixels == whole.pixels);
    EXPECT_EQ(shown.cutNote, std::nullopt);
}

// A radio background longer than the 58,000 bytes the view cuts: the upper part of its
// picture, black below, and a note that says so; a whole still has none.
TEST_F(LogoDecode, AStillThatRunsPastTheWindowIsCutAndSaysSo) {
    const auto& back = LogoTargetOf(Logo::RadioBackground);
    firmware::Image image = firmware::ImageOfFile(SamplePath("alpha"));
    const DecodedFrame whole = DecodeLogo(decoder_, CutLogo(image, back));
    EXPECT_EQ(whole.cutNote, std::nullopt);
    const std::vector<std::uint8_t> window =
        stills::CutFromALongerStill(ReadFile(stills::SampleStills()[2].stream), back.bytesTaken);
    std::copy(window.begin(), window.end(), image.ImageBuffer.begin() + back.payloadPosition);

    const DecodedFrame cut = DecodeLogo(decoder_, CutLogo(image, back));
    const int lines = decoder_.FrameLines();
    ASSERT_GT(lines, 0);
    ASSERT_LT(lines, cut.height);
    EXPECT_EQ(cut.cutNote,
              "The logo's still does not end within the 58000 bytes the logo view reads: its "
              "picture is cut to " +
                  std::to_string(lines) + " of its 576 lines, the rest black");
    // The bottom line comes first: black rows, then the whole still's upper lines.
    const auto rowBytes = static_cast<std::ptrdiff_t>(cut.width) * 3;
    const auto black = cut.pixels.begin() + (cut.height - lines) * rowBytes;
    EXPECT_TRUE(std::all_of(cut.pixels.begin(), black, [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::equal(black, cut.pixels.end(), whole.pixels.end() - lines * rowBytes));
}

TEST_F(LogoDecode, TheSameBytesGiveTheSamePicture) {
    const DecodedFrame first = DecodeLogo(decoder_, LogoOfFile(SamplePath("delta"), Logo::Boot));
    // The radio logo is decoded in between on the same decoder, so state left over from another
    // picture would make the second boot frame differ. The first frame must also survive both
    // later decodes unchanged, although the library may reuse its own frame memory.
    DecodeLogo(decoder_, LogoOfFile(SamplePath("delta"), Logo::Radio));
    const DecodedFrame again = DecodeLogo(decoder_, LogoOfFile(SamplePath("delta"), Logo::Boot));
    EXPECT_EQ(first.pixels, again.pixels);
}

}  // namespace
}  // namespace velmora::decoder
