// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "common/TextEscape.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ImageBuffer.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "logo/StillFit.h"
#include "logo/StretchPicture.h"
#include "logo/YuvStretch.h"
#include "logo/tests/support/StandInEncoder.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::cli {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// A PNG picture as the test pictures are compared: top line first, red-green-blue.
constexpr stills::FrameLayout kPngLayout{false, false};

// The logo frame every picture is stretched to.
constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 576;

// Colour noise in cells of 4 pixels: more detail than a boot logo's window holds when
// encoded as the window encodes it, which --fit still brings into the window.
std::vector<std::uint8_t> NoiseJpeg() {
    // The frame holds 180 x 144 = 25,920 cells of this size. The --fit tests below make their own
    // noise: cells of 7 pixels, which --fit can bring into the window, and single black or white
    // pixels, which it cannot.
    return logo::testing::NoiseJpeg(kFrameWidth, kFrameHeight, 4, logo::testing::Noise::Colours);
}

// The tests change copies of the sample images and judge the result through the other commands:
// logo export shows which picture a file now holds, verify accepts or refuses the whole file. The
// samples themselves stay as the reference for what a file held before.
class CliLogoReplace : public scratch::ScratchTest {
  protected:
    // A copy of the sample firmware image of `family` to work on.
    std::string copyOf(const std::string& family) {
        // A test may ask for the same family more than once, as the loops over delta do. Each call
        // then starts again from the untouched sample; without overwrite_existing, copy_file would
        // throw on the second one.
        const std::string copy = temp_.file(family + ".bin");
        std::filesystem::copy_file(SamplePath(family), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // The logo of `file` decoded as `logo export` does, compared with `picture`.
    double exportedDifference(const std::string& file, const std::string& logo,
                              const stills::RgbPicture& picture) {
        const std::string png = temp_.file("exported-" + logo + ".png");
        const CliResult exported = Cli({"logo", "export", file, logo, png});
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns a double.
        EXPECT_EQ(exported.exit, 0) << exported.err;
        const stills::RgbPicture written = ReadPng(png);
        EXPECT_EQ(written.width, picture.width);
        EXPECT_EQ(written.height, picture.height);
        // A size mismatch must not reach the comparison, which would read past the smaller
        // picture. 1e9 is far above what byte values can differ by, so a caller's upper bound
        // fails too.
        if (written.width != picture.width || written.height != picture.height) return 1e9;
        return stills::MeanFrameDifference(written.rgb.data(), picture, kPngLayout);
    }

    // `logo replace` prints one line: the logo's version line as the new file holds it,
    // which differs from the one of the file before the change (the CRC is in it).
    static void expectVersionLineOf(const std::string& printed, const std::string& file,
                                    const std::string& before, decoder::Logo logo) {
        // The expected line is read back from the written file, not fixed in the test. The line of
        // the new file has to be taken before the second LoadImage, which loads the older file
        // into the same image. For a change in place, the caller must give the sample as the older
        // file, since the copy no longer holds the old bytes.
        const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
        firmware::Image image;
        firmware::LoadImage(image, file);
        const std::string line = PrintableText(decoder::LogoVersionLine(image, target));
        EXPECT_EQ(printed, line + "\n");
        EXPECT_TRUE(printed.starts_with(std::string(target.versionPrefix))) << printed;
        firmware::LoadImage(image, before);
        EXPECT_NE(line, PrintableText(decoder::LogoVersionLine(image, target)));
    }
};

TEST_F(CliLogoReplace, ReplacesEachLogoWithTheSamplePicture) {
    struct Case {
        std::string family;
        std::string logo;
        decoder::Logo target;
        std::size_t still;  // in SampleStills(): a picture other than the logo it replaces
    };
    // The stills are chosen against the logos the samples hold: delta's boot logo shows still 0
    // and gets 2, its radio logo shows 1 and gets 0, alpha's radio background shows 2 and gets 0.
    // With the same picture the difference could not show that anything was replaced.
    const Case cases[] = {
        {"delta", "boot", decoder::Logo::Boot, 2},
        {"delta", "radio", decoder::Logo::Radio, 0},
        {"alpha", "radioback", decoder::Logo::RadioBackground, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.logo);
        const std::string file = copyOf(c.family);
        const stills::TestStill still = stills::SampleStills()[c.still];
        const stills::RgbPicture picture = stills::ReadPicture(still.picture);
        // Measured before the replacement, which changes this file in place.
        const double before = exportedDifference(file, c.logo, picture);

        const CliResult result = Cli({"logo", "replace", file, c.logo, still.picture});
        ASSERT_EQ(result.exit, 0) << result.err;
        EXPECT_EQ(result.err, "");
        expectVersionLineOf(result.out, file, SamplePath(c.family), c.target);
        EXPECT_EQ(Cli({"verify", file}).exit, 0);
        const double after = exportedDifference(file, c.logo, picture);
        // The first bound says that the new picture is there up to the loss of encoding, the
        // second that the file came closer to it. A command that wrote nothing would give the same
        // difference twice and fail the second.
        EXPECT_LT(after, stills::kEncodingLoss);
        EXPECT_LT(after, before);
    }
}

TEST_F(CliLogoReplace, WritesToOutAndLeavesFileAsItWas) {
    const std::string file = copyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    const std::string out = temp_.file("out.bin");
    const CliResult result =
        Cli({"logo", "replace", file, "boot", stills::SampleStills()[1].picture, "-o", out});
    ASSERT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(ReadFile(file), original);
    // The input can stand for the state before the change because the check above has just shown
    // that it is unchanged.
    expectVersionLineOf(result.out, out, file, decoder::Logo::Boot);
    EXPECT_EQ(Cli({"verify", out}).exit, 0);
}

TEST_F(CliLogoReplace, GivesTheBytesTheEngineGives) {
    const std::string picture = stills::SampleStills()[2].picture;
    const std::string file = copyOf("delta");
    const std::string byEngine = temp_.file("engine.bin");
    // The engine is called directly with the input and picture the command gets below, each
    // writing to its own output. The input is only read, so both start from the same bytes.
    logo::ReplaceLogo(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources(), file,
                      decoder::Logo::Boot, picture, byEngine);
    const std::string byCli = temp_.file("cli.bin");
    ASSERT_EQ(Cli({"logo", "replace", file, "boot", picture, "-o", byCli}).exit, 0);
    EXPECT_EQ(ReadFile(byCli), ReadFile(byEngine));
    // Without this, two outputs that were both plain copies of the input would pass as equal.
    EXPECT_NE(ReadFile(byCli), ReadFile(file));
}

// PICTURE "-" is standard input, as NEWPAYLOAD's is: the very bytes a file of the picture
// gives, with and without --fit, and what is no picture is refused as from a file, named "-".
TEST_F(CliLogoReplace, TakesThePictureFromStandardInput) {
    const std::string file = copyOf("delta");
    // Rows a pixel apart fit the boot logo only as the classic encoding's still, which --fit
    // makes of the picture it read for its own frame.
    const std::string rows = temp_.file("rows.png");
    // Row 0 is black, row 1 white and so on, at the full frame size of 720 x 576, so no two
    // neighbouring rows are alike.
    WriteFile(rows, logo::testing::EncodeTestPng(720, 576, [](int, int y) {
                  const std::uint8_t level = y % 2 != 0 ? 255 : 0;
                  return logo::testing::Colour{level, level, level};
              }));
    // The three cases take different ways to a still: the encoder's, one fitted by --fit, and the
    // classic encoding's still that --fit falls back on. Each has to work from the picture's bytes
    // alone, with no file name to open again.
    const struct {
        std::string picture;
        std::vector<std::string> options;
    } cases[] = {
        {stills::SampleStills()[2].picture, {}},
        {stills::SampleStills()[2].picture, {"--fit"}},
        {rows, {"--fit"}},
    };
    for (const auto& [picture, options] : cases) {
        SCOPED_TRACE(picture + (options.empty() ? " encoder" : " --fit"));
        const std::vector<std::uint8_t> bytes = ReadFile(picture);
        // Built from the iterators, the string keeps zero bytes, which a picture holds and which
        // would end a C string early.
        const std::string input(bytes.begin(), bytes.end());
        std::vector<std::string> fromFile{
            "logo", "replace", file, "boot", picture, "-o", temp_.file("file.bin")};
        std::vector<std::string> fromInput{
            "logo", "replace", file, "boot", "-", "-o", temp_.file("input.bin")};
        // The two commands differ only in PICTURE and OUT. Both write with -o, so the firmware
        // file stays the same input through the three cases.
        fromFile.insert(fromFile.end(), options.begin(), options.end());
        fromInput.insert(fromInput.end(), options.begin(), options.end());
        ASSERT_EQ(Cli(fromFile).exit, 0);
        const CliResult result = Cli(fromInput, input);
        ASSERT_EQ(result.exit, 0) << result.err;
        expectVersionLineOf(result.out, temp_.file("input.bin"), file, decoder::Logo::Boot);
        EXPECT_TRUE(ReadFile(temp_.file("input.bin")) == ReadFile(temp_.file("file.bin")));
    }
    const std::vector<std::uint8_t> before = ReadFile(file);
    // The message names the first two bytes it found: the text begins with B and o, which are 0x42
    // and 0x6F. Empty input has none to show and is told apart.
    for (const auto& [given, told] :
         {std::pair<std::string, std::string>{"", "(it is empty)"},
          {"Boot logo: white on blue.\n", "(it starts with 0x42 0x6F)"}}) {
        SCOPED_TRACE(told);
        // There is no -o here, so the firmware file itself is the target, and comparing it
        // afterwards shows that the refusal came before any write.
        const CliResult refused = Cli({"logo", "replace", file, "boot", "-"}, given);
        EXPECT_EQ(refused.exit, 2);
        EXPECT_EQ(
            refused.err,
            "velmora-cli: Cannot read the picture -: it is neither a JPEG nor a PNG picture " +
                told + "\n");
        EXPECT_EQ(ReadFile(file), before);
    }
}

// A small picture on a pipe costs the memory it takes, not the 256 MiB standard input may
// give: under an address space of 128 MiB, which the same picture by its name needs a part
// of, velmora-cli takes it from a pipe as from the file.
TEST_F(CliLogoReplace, ASmallPictureFromAPipeNeedsNoMoreMemoryThanFromItsFile) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is larger than the limit";
#endif
    const std::string file = copyOf("delta");
    const std::string picture = stills::SampleStills()[2].picture;
    // The shell's ulimit -v counts in KiB: 131072 KiB are 128 MiB. The && keeps the program from
    // running without the limit should setting it fail.
    const std::string limit = "ulimit -v 131072 && ";
    const struct {
        std::string name;
        std::string shell;
        std::string given;
    } cases[] = {
        {"by its name", limit + "exec \"$0\" \"$@\"", picture},
        {"from a pipe", limit + "cat \"$PICTURE\" | \"$0\" \"$@\"", "-"},
    };
    // The program and its arguments follow the shell text on the command line, so sh sees the
    // program as $0 and the arguments as $@. The picture's path goes through the environment and
    // needs no quoting inside the text. In the piped case the exit code is that of the last
    // command, velmora-cli, not that of cat.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = temp_.file("out.bin");
        const CliResult result = RunCliProcess(
            {"logo", "replace", file, "boot", c.given, "-o", out}, temp_.file("scratch"),
            {"/usr/bin/env", "PICTURE=" + picture, "sh", "-c", c.shell});
        EXPECT_EQ(result.exit, 0) << result.err;
        EXPECT_EQ(result.err, "");
        expectVersionLineOf(result.out, out, file, decoder::Logo::Boot);
    }
}

TEST_F(CliLogoReplace, TakesAPngPictureByItsContentNotItsName) {
    const stills::RgbPicture picture = stills::ReadPicture(stills::SampleStills()[2].picture);
    struct Case {
        std::string name;
    };
    // A fitting extension, a wrong one and none, for the same PNG bytes: if the name decided the
    // format, the second would be read as a JPEG.
    const Case cases[] = {{"picture.png"}, {"picture.jpg"}, {"picture"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = temp_.file(c.name);
        WritePng(picture, png);
        // A fresh copy for each name, as the version line is compared with the sample's and the
        // replacement is done in place.
        const std::string file = copyOf("delta");
        const CliResult result = Cli({"logo", "replace", file, "boot", png});
        ASSERT_EQ(result.exit, 0) << result.err;
        expectVersionLineOf(result.out, file, SamplePath("delta"), decoder::Logo::Boot);
        EXPECT_EQ(Cli({"verify", file}).exit, 0);
        EXPECT_LT(exportedDifference(file, "boot", picture), stills::kEncodingLoss);
    }
}

TEST_F(CliLogoReplace, RefusesAndWritesNothing) {
    WriteFile(temp_.file("junk.bin"), std::string(0x200000, 'j'));
    WriteFile(temp_.file("notes.txt"), "Boot logo: the company's name in white on blue.\n");
    WriteFile(temp_.file("noise.jpg"), NoiseJpeg());
    WritePng(stills::ReadPicture(stills::SampleStills()[0].picture), temp_.file("whole.png"));
    std::vector<std::uint8_t> cut = ReadFile(temp_.file("whole.png"));
    // Half the file still begins with the PNG signature, so it is taken for a PNG and fails while
    // being read. That gives another message than the text file, which is recognised as neither
    // format.
    cut.resize(cut.size() / 2);
    WriteFile(temp_.file("cut.png"), cut);
    const std::string delta = copyOf("delta");
    const std::string alpha = copyOf("alpha");
    const std::string picture = stills::SampleStills()[0].picture;
    struct Case {
        std::string name;
        std::string file;
        std::string logo;
        std::string picture;
        std::vector<std::string> told;  // the message holds each
    };
    // Delta has the layout with boot and radio logos, alpha the one with a radio background only,
    // so each is asked for what the other carries. The size of the encoded noise is not fixed
    // here: the last case checks the text before and after that number.
    const Case cases[] = {
        {"not a firmware image",
         temp_.file("junk.bin"),
         "boot",
         picture,
         {"is not a firmware image"}},
        {"radioback in the 0xF0000 layout", delta, "radioback", picture, {"has no radioback logo"}},
        {"boot in the 0xA0000 layout", alpha, "boot", picture, {"has no boot logo"}},
        {"radio in the 0xA0000 layout", alpha, "radio", picture, {"has no radio logo"}},
        {"a missing picture",
         delta,
         "boot",
         temp_.file("none.jpg"),
         {temp_.file("none.jpg"), "No such file"}},
        {"a text file as picture",
         delta,
         "boot",
         temp_.file("notes.txt"),
         {temp_.file("notes.txt"), "neither a JPEG nor a PNG"}},
        {"a PNG picture cut short",
         delta,
         "boot",
         temp_.file("cut.png"),
         {"Cannot read the PNG picture " + temp_.file("cut.png") + ": "}},
        {"a picture above the logo's window",
         delta,
         "boot",
         temp_.file("noise.jpg"),
         {"Wrong Size Image!! The encoded picture holds ", " bytes, the logo's window 32572"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = ReadFile(c.file);
        const std::string out = temp_.file("out.bin");
        // Each refusal is tried in place and with -o. The input must keep its bytes both times,
        // and out.bin, which the cases share, must not appear.
        for (const bool toOut : {false, true}) {
            std::vector<std::string> args{"logo", "replace", c.file, c.logo, c.picture};
            if (toOut) args.insert(args.end(), {"-o", out});
            const CliResult result = Cli(args);
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.out, "");
            for (const std::string& part : c.told) {
                EXPECT_TRUE(Contains(result.err, part)) << result.err;
            }
            EXPECT_EQ(ReadFile(c.file), before);
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

// An encoder that exits with 0 but leaves a still that is not one whole picture (a full disk
// cuts it short; a broken encoder writes other bytes) is caught before anything is written.
TEST_F(CliLogoReplace, AStillThatIsNotOneWholePictureIsRefused) {
    const std::string real = stills::SampleStills()[0].stream;
    // In octal, these are the bytes 00 00 01 B7, the MPEG-2 sequence end code. The >> appends them
    // to what the command before has written to the still.
    const std::string endCode = "printf '\\000\\000\\001\\267' >>\"$last\"";
    struct Case {
        std::string name;
        std::string body;
        std::string told;
    };
    // The cases are built to be stopped by different checks. Cutting the stream at 8,304 bytes
    // loses the end code; with the code put back, the same cut shows only in the number of lines
    // that decode. The third has a sequence header code (00 00 01 B3) and an end code with 3,000
    // letters G between them, and the fourth is the whole still twice.
    const Case cases[] = {
        {"cut short", "head -c 8304 " + real + " >\"$last\"", "sequence end code"},
        {"cut short, the end code put back", "head -c 8304 " + real + " >\"$last\"; " + endCode,
         "of its 576 lines decode"},
        {"a sequence header and then other bytes",
         "{ printf '\\000\\000\\001\\263'; head -c 3000 /dev/zero | tr '\\000' 'G'; } "
         ">\"$last\"; " +
             endCode,
         "not a whole picture"},
        {"two pictures", "cat " + real + " " + real + " >\"$last\"", "more than one picture"},
    };
    logo::testing::StandInEncoder encoder(temp_.path() / "stand-in", ":");
    const std::string file = copyOf("delta");
    const std::vector<std::uint8_t> before = ReadFile(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        encoder.Runs(c.body);
        const CliResult result =
            Cli({"logo", "replace", file, "boot", stills::SampleStills()[0].picture});
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(Contains(result.err, "The encoder's still is not a whole picture: "))
            << result.err;
        EXPECT_TRUE(Contains(result.err, c.told)) << result.err;
        // The user is told that the file is unchanged, and the comparison below holds the message
        // to it.
        EXPECT_TRUE(Contains(result.err, "; the firmware file is unchanged")) << result.err;
        EXPECT_EQ(ReadFile(file), before);
    }
}

// An OUT that cannot take the change is refused before the picture is encoded.
TEST_F(CliLogoReplace, AnOutputThatCannotTakeTheChangeIsRefusedBeforeEncoding) {
    const std::string ran = temp_.file("encoder-ran");
    logo::testing::StandInEncoder encoder(temp_.path() / "stand-in", ": >" + ran);
    const std::string file = copyOf("delta");
    const std::string missing = temp_.file("no-such-folder");
    struct Case {
        std::string out;
        std::string err;
    };
    // Two ways an output can be unfit: it is there but is no regular file, or the folder it would
    // be made in does not exist. Both can be found without a picture, and the message names the
    // path at fault.
    const Case cases[] = {
        {"/dev/full", "velmora-cli: Cannot write /dev/full: not a regular file\n"},
        {missing + "/out.bin", "velmora-cli: Cannot write " + missing + "/out.bin: its folder " +
                                   missing + " takes no new file (No such file or directory)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const CliResult result =
            Cli({"logo", "replace", file, "boot", stills::SampleStills()[0].picture, "-o", c.out});
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(ran));
    }
}

TEST_F(CliLogoReplace, FitInsertsTheSharpestStillThatFitsAndTellsIt) {
    // Cells large enough for the fit, too busy for the window's encoding.
    const std::string noise = temp_.file("noise.jpg");
    WriteFile(noise, logo::testing::NoiseJpeg(kFrameWidth, kFrameHeight, 7,
                                              logo::testing::Noise::Colours));
    const std::string file = copyOf("delta");
    const std::string out = temp_.file("out.bin");

    // With --fit, stdout still carries the version line alone; the report on the fit goes to
    // stderr although the run succeeds.
    const CliResult result = Cli({"logo", "replace", file, "boot", noise, "-o", out, "--fit"});
    ASSERT_EQ(result.exit, 0) << result.err;
    expectVersionLineOf(result.out, out, file, decoder::Logo::Boot);
    EXPECT_EQ(Cli({"verify", out}).exit, 0);

    // The engine, asked for the same, writes the same bytes and tells the same.
    const std::string byEngine = temp_.file("engine.bin");
    // The engine returns the figures of its own fit, from which the expected report is made below.
    // The test therefore fixes no quantiser or size and holds only that command and engine agree.
    const logo::FittedLogo fitted =
        logo::ReplaceLogoFitted(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources(),
                                file, decoder::Logo::Boot, noise, byEngine);
    EXPECT_EQ(result.err, "velmora-cli: " + logo::FitReport(fitted) + "\n");
    EXPECT_EQ(ReadFile(out), ReadFile(byEngine));
    // The window's encoding of this picture is refused as too large; --fit fills the window.
    EXPECT_EQ(Cli({"logo", "replace", file, "boot", noise, "-o", out}).exit, 2);
    // For the boot logo's window of 32,572 bytes, 99 percent is 32,246.28, so the still must take
    // at least 32,247 bytes. A fit that stopped at a much coarser still than necessary would fail
    // here.
    EXPECT_GE(static_cast<double>(fitted.size), 0.99 * fitted.limit);
}

TEST_F(CliLogoReplace, FitRefusesAPictureTooLargeEvenAtTheCoarsestScale) {
    const std::string noise = temp_.file("noise.jpg");
    // Single pixels of pure black or white put full contrast between neighbours over the whole
    // frame, which leaves too much detail for the window even at the coarsest quantiser.
    WriteFile(noise, logo::testing::NoiseJpeg(kFrameWidth, kFrameHeight, 1,
                                              logo::testing::Noise::BlackOrWhite));
    const std::string file = copyOf("delta");
    const std::vector<std::uint8_t> before = ReadFile(file);
    const std::string out = temp_.file("out.bin");
    std::size_t coarsest = 0;
    try {
        // The size in the expected message is found by running the stretch and the fit directly
        // and reading it from the exception. Should the fit succeed, nothing is thrown, the size
        // stays 0 and the assertion below stops the test.
        logo::FitStill(logo::StretchToYuvFrame(noise, logo::kEncoderFrame), 32572);
    } catch (const logo::WrongSizeImage& e) {
        coarsest = e.size;
    }
    ASSERT_GT(coarsest, 32572u);
    const std::string told = "velmora-cli: Wrong Size Image!! The encoded picture holds " +
                             std::to_string(coarsest) + " bytes, the logo's window 32572, even " +
                             "at the coarsest quantiser, " +
                             std::to_string(logo::kCoarsestQuantiser) + "\n";
    // The same refusal is expected with an output file and in place, and neither may leave a
    // trace: no out.bin and no changed byte in the input.
    const std::vector<std::vector<std::string>> runs{
        {"logo", "replace", file, "boot", noise, "-o", out, "--fit"},
        {"logo", "replace", file, "boot", noise, "--fit"},
    };
    for (const std::vector<std::string>& run : runs) {
        const CliResult result = Cli(run);
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, told);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadFile(file), before);
}

TEST(FitReport, TellsCodingSizeAndLossInAUsersTerms) {
    struct Case {
        logo::FittedLogo fitted;
        std::string told;
    };
    // The sizes get a comma every three digits, so 999 stays bare and 1234567 becomes 1,234,567.
    // The loss is rounded to one decimal: 41.44 gives 41.4 and 9.96 gives 10.0. Infinity, which
    // stands for a still equal to the picture, is told as no loss. The third case shows that the
    // report prints a size above the limit as it is. The flag set in the last case replaces
    // quantiser, matrix and DC bits with the words on the classic encoding.
    const Case cases[] = {
        {{2, "flat x2.31", 9, 32511, 32572, 41.44},
         "--fit: quantiser 2 (matrix flat x2.31, DC 9 bits), 32,511 of 32,572 bytes, 41.4 dB "
         "against the stretched picture"},
        {{28, "default x3.07", 8, 999, 1000, 20.05},
         "--fit: quantiser 28 (matrix default x3.07, DC 8 bits), 999 of 1,000 bytes, 20.1 dB "
         "against the stretched picture"},
        {{1, "mild x0.50", 10, 1234567, 54000, 9.96},
         "--fit: quantiser 1 (matrix mild x0.50, DC 10 bits), 1,234,567 of 54,000 bytes, "
         "10.0 dB against the stretched picture"},
        {{1, "flat x1.00", 10, 100, 54000, std::numeric_limits<double>::infinity()},
         "--fit: quantiser 1 (matrix flat x1.00, DC 10 bits), 100 of 54,000 bytes, no loss "
         "against the stretched picture"},
        {{0, "default x1.00", 8, 30627, 32572, 26.14, true},
         "--fit: the classic encoding's still, 30,627 of 32,572 bytes, 26.1 dB against the "
         "stretched picture"},
    };
    for (const Case& c : cases) EXPECT_EQ(logo::FitReport(c.fitted), c.told);
}

}  // namespace
}  // namespace velmora::cli
