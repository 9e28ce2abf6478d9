#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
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

        const QImage written(QString::fromStdString(png), "PNG");
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.width(), still.width);
        EXPECT_EQ(written.height(), still.height);
        const std::vector<std::uint8_t> pixels = RgbRows(written);
        EXPECT_LT(stills::MeanFrameDifference(pixels.data(), stills::ReadPicture(still.picture),
                                              kPngLayout),
                  stills::kEncodingLoss);
        EXPECT_TRUE(std::filesystem::exists(scratchFile("mpeg2lib.dll")));
        EXPECT_FALSE(std::filesystem::exists(scratchFile("SET.nnb")));
    }
}

TEST_F(CliLogoExport, RefusesAMarkedLogo) {
    std::vector<std::uint8_t> firmware = velmora::testing::ReadFile(SamplePath("delta"));
    const std::string marker = "TMPG";
    std::copy(marker.begin(), marker.end(), firmware.begin() + 0x1000E0);
    velmora::testing::WriteFile(temp_.file("marked.bin"), firmware);

    const CliResult marked =
        Cli({"logo", "export", temp_.file("marked.bin"), "boot", temp_.file("boot.png")});
    EXPECT_EQ(marked.exit, 1);
    EXPECT_TRUE(Contains(marked.err, "Error decoding video mpeg2")) << marked.err;
    EXPECT_FALSE(std::filesystem::exists(temp_.file("boot.png")));

    // The radio logo of the same file carries no marker.
    EXPECT_EQ(
        Cli({"logo", "export", temp_.file("marked.bin"), "radio", temp_.file("radio.png")}).exit,
        0);
}

TEST_F(CliLogoExport, ReportsWhatFailsAndExitsOne) {
    velmora::testing::WriteFile(temp_.file("short.bin"), std::string(0x100100, '\0'));
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::vector<std::string> told;  // the message holds one of these
    };
    const Case cases[] = {
        {"a logo the layout does not carry",
         {"logo", "export", SamplePath("delta"), "radioback", temp_.file("out.png")},
         {"velmora-cli: Unable to open video stream\n", "velmora-cli: Error decoding video\n"}},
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
        EXPECT_EQ(result.exit, 1);
        EXPECT_TRUE(std::ranges::any_of(c.told, [&](const std::string& t) {
            return Contains(result.err, t);
        })) << result.err;
        EXPECT_FALSE(std::filesystem::exists(temp_.file("out.png")));
    }
}

TEST_F(CliLogoExport, WrongUsageExitsTwo) {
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
