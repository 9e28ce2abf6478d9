// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "logo/StretchPng.h"
#include "mpeg2lib/tests/support/LongerStill.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::cli {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::SamplePath;

// A PNG picture as the test pictures are compared: top line first, red-green-blue.
constexpr stills::FrameLayout kPngLayout{false, false};

using CliLogoExport = scratch::ScratchTest;

// Each case exports one logo of a sample image and compares the PNG with the picture of the still
// given by index: delta's boot logo goes with still 0, its radio logo with still 1, alpha's radio
// background with still 2. Both families are needed, since delta's layout carries no radio
// background.
TEST_F(CliLogoExport, WritesTheWholeLogoAsAPngPicture) {
    struct Case {
        std::string family;
        std::string logo;
        std::size_t still;  // in SampleStills()
    };
    const Case cases[] = {{"delta", "boot", 0}, {"delta", "radio", 1}, {"alpha", "radioback", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.logo);
        const stills::TestStill still = stills::SampleStills()[c.still];
        const std::string png = temp_.file(c.logo + ".png");
        const CliResult result = Cli({"logo", "export", SamplePath(c.family), c.logo, png});
        ASSERT_EQ(result.exit, 0) << result.err;
        EXPECT_EQ(result.out, "");

        const stills::RgbPicture written = ReadPng(png);
        // The comparison below gets the decoded picture as a bare pointer without a size, so the
        // sizes must match first: a smaller picture would be read past its end.
        ASSERT_EQ(written.width, still.width);
        ASSERT_EQ(written.height, still.height);
        // MPEG-2 encoding is lossy, so the export cannot equal the source picture byte for byte;
        // only the mean difference is bounded.
        EXPECT_LT(stills::MeanFrameDifference(written.rgb.data(),
                                              stills::ReadPicture(still.picture), kPngLayout),
                  stills::kEncodingLoss);
        EXPECT_TRUE(std::filesystem::exists(scratchFile("mpeg2lib.dll")));
        EXPECT_FALSE(std::filesystem::exists(scratchFile("SET.nnb")));
    }
}

// The program itself: the picture is the only thing written, nothing goes to stdout or
// stderr, and an older, longer file of the same name is replaced whole.
TEST_F(CliLogoExport, TheProgramWritesOnlyThePicture) {
    const std::string png = temp_.file("boot.png");
    // 2,000,000 bytes is more than the picture takes even as bare pixels, 720 x 576 x 3 =
    // 1,244,160, so a write that did not shorten the file would leave x's behind the new picture.
    velmora::testing::WriteFile(png, std::string(2'000'000, 'x'));
    const CliResult result =
        RunCliProcess({"logo", "export", SamplePath("delta"), "boot", png}, temp_.file("scratch"));
    EXPECT_EQ(result.exit, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(png);
    // The signature takes 8 bytes and the closing chunk 12, so with more than 20 bytes both
    // comparisons below stay inside the data.
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_TRUE(
        std::equal(std::begin(logo::kPngSignature), std::end(logo::kPngSignature), bytes.begin()));
    // The closing chunk of a PNG is the same in any file: a length of 0, the type IEND and its
    // CRC. Finding it in the last 12 bytes shows that nothing of the older file follows the
    // picture.
    const std::vector<std::uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_TRUE(std::equal(end.begin(), end.end(), bytes.end() - 12)) << "no IEND at the end";
    const stills::RgbPicture written = ReadPng(png);
    EXPECT_EQ(written.width, 720);
    EXPECT_EQ(written.height, 576);
}

// A radio background that runs past the bytes the logo view cuts is written as the view
// shows it, black below, and stderr says that it is cut; the export still succeeds.
TEST_F(CliLogoExport, SaysWhenTheStillRunsPastTheLogosWindow) {
    const decoder::LogoTarget& back = decoder::LogoTargetOf(decoder::Logo::RadioBackground);
    std::vector<std::uint8_t> firmware = velmora::testing::ReadFile(SamplePath("alpha"));
    const std::vector<std::uint8_t> window = stills::CutFromALongerStill(
        velmora::testing::ReadFile(stills::SampleStills()[2].stream), back.bytesTaken);
    // The cut still overwrites the logo's bytes in place, so the image keeps its size and
    // everything outside the window stays as it was.
    std::copy(window.begin(), window.end(), firmware.begin() + back.payloadPosition);
    velmora::testing::WriteFile(temp_.file("long.bin"), firmware);

    const std::string png = temp_.file("back.png");
    const CliResult result = Cli({"logo", "export", temp_.file("long.bin"), "radioback", png});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "");
    const std::string told =
        "velmora-cli: The logo's still does not end within the 58000 bytes the logo view reads: "
        "its picture is cut to ";
    // How many lines decode depends on where the still is cut, so the number between the two fixed
    // parts of the message is left open.
    EXPECT_EQ(result.err.substr(0, told.size()), told);
    EXPECT_TRUE(result.err.ends_with(" of its 576 lines, the rest black\n")) << result.err;
    const stills::RgbPicture written = ReadPng(png);
    ASSERT_EQ(written.height, 576);
    // The last 720 x 3 = 2,160 bytes are the bottom line, which a cut still does not reach.
    EXPECT_TRUE(std::all_of(written.rgb.end() - written.width * 3, written.rgb.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST_F(CliLogoExport, RefusesAMarkedLogo) {
    std::vector<std::uint8_t> firmware = velmora::testing::ReadFile(SamplePath("delta"));
    const std::string marker = "TMPG";
    std::copy(marker.begin(), marker.end(), firmware.begin() + 0x1000E0);
    velmora::testing::WriteFile(temp_.file("marked.bin"), firmware);

    const CliResult marked =
        Cli({"logo", "export", temp_.file("marked.bin"), "boot", temp_.file("boot.png")});
    EXPECT_EQ(marked.exit, 2);
    EXPECT_TRUE(Contains(marked.err, "Error decoding video mpeg2")) << marked.err;
    EXPECT_FALSE(std::filesystem::exists(temp_.file("boot.png")));

    // The radio logo of the same file carries no marker.
    EXPECT_EQ(
        Cli({"logo", "export", temp_.file("marked.bin"), "radio", temp_.file("radio.png")}).exit,
        0);
}

TEST_F(CliLogoExport, ReportsWhatFailsAndExitsTwo) {
    // The file ends at 0x100100, only 32 bytes past the place where the test above puts its marker
    // in the boot logo.
    velmora::testing::WriteFile(temp_.file("short.bin"), std::string(0x100100, '\0'));
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::vector<std::string> told;  // the message holds one of these
    };
    const Case cases[] = {
        {"a logo the layout does not carry",
         {"logo", "export", SamplePath("delta"), "radioback", temp_.file("out.png")},
         {"velmora-cli: " + SamplePath("delta") +
          " has no radioback logo: its GUI layout carries boot and radio logos\n"}},
        {"no firmware file",
         {"logo", "export", temp_.file("none.bin"), "boot", temp_.file("out.png")},
         {temp_.file("none.bin") + ": No such file"}},
        {"a file too short for the logo",
         {"logo", "export", temp_.file("short.bin"), "boot", temp_.file("out.png")},
         {temp_.file("short.bin")}},
        {"an output that cannot be written",
         {"logo", "export", SamplePath("delta"), "boot", temp_.file("no/dir/out.png")},
         {temp_.file("no/dir/out.png")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = Cli(c.args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_TRUE(std::ranges::any_of(c.told, [&](const std::string& t) {
            return Contains(result.err, t);
        })) << result.err;
        // The cases share this path and one temporary folder, so a picture left by an early case
        // would also fail the later ones.
        EXPECT_FALSE(std::filesystem::exists(temp_.file("out.png")));
    }
}

// An OUT that is there already is replaced all-or-nothing: a full disk leaves the older
// picture whole, and the new one keeps the older one's mode.
TEST_F(CliLogoExport, AnOutputThatIsThereIsReplacedWholeOrNotAtAll) {
    const std::string out = temp_.file("out.png");
    velmora::testing::WriteFile(out, "an older picture");
    ASSERT_EQ(::chmod(out.c_str(), 0600), 0);
    for (const std::string& command : {std::string("logo"), std::string("payload")}) {
        SCOPED_TRACE(command);
        const std::vector<std::string> args =
            command == "logo"
                ? std::vector<std::string>{"logo", "export", SamplePath("delta"), "boot", out}
                : std::vector<std::string>{"payload", "extract", "versionh", out};
        {
            // The fault fails the first write with ENOSPC and lets the other steps pass by
            // returning 0. It lasts to the end of this block, which has to close before the run
            // below that must succeed.
            const ScopedReplaceFault full(out, [](ReplaceStep step, std::size_t call) {
                return step == ReplaceStep::Write && call == 0 ? ENOSPC : 0;
            });
            const CliResult result = Cli(args);
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.err,
                      "velmora-cli: Cannot write " + out + ": No space left on device\n");
        }
        const std::vector<std::uint8_t> kept = velmora::testing::ReadFile(out);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older picture");
        EXPECT_EQ(Cli(args).exit, 0);
        struct stat status {};
        ASSERT_EQ(::stat(out.c_str(), &status), 0);
        // The mask drops the file type bits that stat puts in the same field, leaving the
        // permissions. The mode was set once, before the loop, so the second command counts on it
        // having been kept.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        velmora::testing::WriteFile(out, "an older picture");
    }
}

TEST_F(CliLogoExport, WrongUsageExitsTwo) {
    // An unknown logo name, a missing OUT and no operands at all. The exit code is 2 here as for a
    // run that fails, so the usage text is what tells the two apart.
    const std::vector<std::vector<std::string>> cases = {
        {"logo", "export", SamplePath("delta"), "bootlogo", temp_.file("out.png")},
        {"logo", "export", SamplePath("delta"), "boot"},
        {"logo", "export"},
    };
    for (const auto& args : cases) {
        const CliResult result = Cli(args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_TRUE(Contains(result.err, "usage: velmora-cli logo export")) << result.err;
    }
}

}  // namespace
}  // namespace velmora::cli
