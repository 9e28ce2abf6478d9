// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "logo/EncoderFit.h"
#include "logo/LogoReplace.h"
#include "logo/StretchJpeg.h"
#include "logo/UnpackToolchain.h"
#include "logo/tests/support/TestJpeg.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScratchFixture.h"
#include "viewer/LogoTargets.h"

namespace velmora::logo {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Checks how extra encoder options get into the batch line and what the steps of kFitLadder do to
// a still's size. The WithEncoderOptions tests work on text alone; the first two fixture tests put
// a template copy into the scratch directory and look at the batch file that comes of it. The last
// one runs the unpacked toolchain on a noise picture, plain and at each step, and expects
// ReplaceLogo to settle on the step found that way. kHead and kMpeg2enc are the fixed parts of the
// expected line, with the options between kMpeg2enc and "-o".
constexpr std::string_view kHead = "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f25 -j ";
constexpr std::string_view kMpeg2enc = " | mpeg2enc.exe -f3 -n p -b 1000 -a 1 -v 0 ";

// Cells of random colour, kNoiseCell pixels square, over the whole frame: more detail than
// a boot logo's window holds as the window encodes it.
constexpr int kNoiseCell = 4;
// A fixed seed gives the same mt19937 sequence on each run, so the picture and the sizes measured
// from it can be repeated.
constexpr unsigned kNoiseSeed = 20240613;

// Draws one colour per cell, then lets the JPEG encoder ask for each pixel's colour by its cell.
// Both sides of kEncoderFrame must be multiples of kNoiseCell: columns left over at the right
// would read the next row's cells, and rows left over at the bottom would read past the end of the
// vector.
std::vector<std::uint8_t> NoiseJpeg() {
    std::mt19937 random(kNoiseSeed);
    const int columns = kEncoderFrame.width / kNoiseCell;
    std::vector<testing::Colour> cells(
        static_cast<std::size_t>(columns * (kEncoderFrame.height / kNoiseCell)));
    for (testing::Colour& cell : cells) {
        // Braces evaluate their elements from left to right, so the three draws reach the colour's
        // fields in a fixed order; the casts keep the low eight bits of each.
        cell = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                static_cast<std::uint8_t>(random())};
    }
    return testing::EncodeTestJpeg(kEncoderFrame.width, kEncoderFrame.height, [&](int x, int y) {
        // Cells are stored row by row: pixel (9, 5) lies in column 2 of row 1, at index columns +
        // 2.
        return cells[static_cast<std::size_t>((y / kNoiseCell) * columns + x / kNoiseCell)];
    });
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(WithEncoderOptions, PutsTheOptionsRightBeforeTheOutput) {
    struct Case {
        std::string_view name;
        std::string line;
        std::string_view output;
        std::string_view options;
        std::string expected;
    };
    const std::string picture = "/tmp/s/061.jpg";
    const std::string output = "/tmp/s/061.mpg";
    // Options are one string taken over as it stands, be it one option or two. In the last case
    // the output's name is itself "-o": putting the options before the last "-o" found would split
    // the flag from its name.
    const Case cases[] = {
        {"one option", std::string(kHead) + picture + std::string(kMpeg2enc) + "-o " + output,
         output, "-N 1.5",
         std::string(kHead) + picture + std::string(kMpeg2enc) + "-N 1.5 -o " + output},
        {"two options", std::string(kHead) + picture + std::string(kMpeg2enc) + "-o " + output,
         output, "-N 2.0 -D 8",
         std::string(kHead) + picture + std::string(kMpeg2enc) + "-N 2.0 -D 8 -o " + output},
        {"an output named like an option", "mpeg2enc -o -o", "-o", "-N 1.0",
         "mpeg2enc -N 1.0 -o -o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(WithEncoderOptions(c.line, c.output, c.options), c.expected);
    }
}

TEST(WithEncoderOptions, RefusesALineThatDoesNotEndWithTheOutput) {
    struct Case {
        std::string_view name;
        std::string_view line;
        std::string_view output;
    };
    // Each line breaks one part of the required ending: the name, the flag before it, or its place
    // at the end. The empty line is shorter than the output name itself.
    const Case cases[] = {
        {"another output", "mpeg2enc -o /tmp/a.mpg", "/tmp/b.mpg"},
        {"the output without -o", "mpeg2enc /tmp/a.mpg", "/tmp/a.mpg"},
        {"the output not at the end", "mpeg2enc -o /tmp/a.mpg -v 0", "/tmp/a.mpg"},
        {"an empty line", "", "/tmp/a.mpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_THROW(WithEncoderOptions(c.line, c.output, "-N 1.0"), Error);
    }
}

class EncoderFitTest : public scratch::ScratchTest {
  protected:
    // Called for its effect, as the tests write template copies into the directory before any call
    // that is under test.
    void SetUp() override {
        scratch::Scratch::FromEnvironment().Dir();
    }  // makes the directory, private

    const LogoInsertion& insertion_ = LogoInsertionOf(viewer::Logo::Boot);
    // Reads insertion_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const EncoderRun& run_ = EncoderRunOf(insertion_.pictureSlot);
};

TEST_F(EncoderFitTest, WritesTheWindowsBatchWithTheStepsOptions) {
    WriteFile(scratchFile(run_.templateCopy), kCommandTemplate);
    const std::string picture = scratchFile("061.jpg");
    const std::string output = scratchFile("061.mpg");
    for (const FitStep& step : kFitLadder) {
        SCOPED_TRACE(std::string(step.encoderOptions));
        // The text is read at once because WriteFitBatch then writes to the same batch file.
        const std::string plain = Text(ReadFile(
            WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run_, picture, output)));
        const std::string batch =
            WriteFitBatch(scratch::Scratch::FromEnvironment(), run_, picture, output, step);
        EXPECT_EQ(batch, scratchFile(run_.batchFile));
        EXPECT_EQ(Text(ReadFile(batch)), std::string(kHead) + picture + std::string(kMpeg2enc) +
                                             std::string(step.encoderOptions) + " -o " + output);
        // The expected line above is spelled out from constants; this second comparison ties
        // WriteFitBatch to the plain batch, so the two may differ by the options alone.
        EXPECT_EQ(Text(ReadFile(batch)), WithEncoderOptions(plain, output, step.encoderOptions));
    }
}

TEST_F(EncoderFitTest, RefusesWhatTheWindowsBatchRefusesAndWritesNoBatch) {
    WriteFile(scratchFile(run_.templateCopy), kCommandTemplate);
    // The template copy is good here, which leaves the space in the picture's path as the reason
    // to refuse.
    EXPECT_THROW(WriteFitBatch(scratch::Scratch::FromEnvironment(), run_, "/tmp/my picture.jpg",
                               scratchFile("061.mpg"), kFitLadder[0]),
                 Error);
    EXPECT_FALSE(std::filesystem::exists(scratchFile(run_.batchFile)));
    // Now the other way round: both paths are acceptable and the template copy is gone.
    std::filesystem::remove(scratchFile(run_.templateCopy));
    EXPECT_THROW(WriteFitBatch(scratch::Scratch::FromEnvironment(), run_, scratchFile("061.jpg"),
                               scratchFile("061.mpg"), kFitLadder[0]),
                 Error);
    EXPECT_FALSE(std::filesystem::exists(scratchFile(run_.batchFile)));
}

TEST_F(EncoderFitTest, EachStepGivesAStillNoLargerAndReplaceKeepsTheFirstThatFits) {
    const std::vector<std::uint8_t> stretched =
        StretchJpeg(NoiseJpeg(), "noise.jpg", kEncoderFrame);
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    // Encodes the stretched picture once, with the plain batch for a null step, and gives the size
    // of the output. EXPECT_EQ lets a failed run go on to file_size, which throws if there is no
    // output; ASSERT_EQ cannot stand in a lambda that returns a value.
    const auto encodedSize = [&](const FitStep* step) {
        const EncoderInput input =
            PrepareStretchedEncoding(scratch::Scratch::FromEnvironment(), insertion_, stretched);
        const std::string batch = step == nullptr
                                      ? WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run_,
                                                          input.picturePath, input.outputPath)
                                      : WriteFitBatch(scratch::Scratch::FromEnvironment(), run_,
                                                      input.picturePath, input.outputPath, *step);
        EXPECT_EQ(RunEncoderBatch(scratch::Scratch::FromEnvironment(), batch), 0);
        return std::filesystem::file_size(input.outputPath);
    };
    const std::uintmax_t plain = encodedSize(nullptr);
    const viewer::LogoTarget& target = viewer::LogoTargetOf(viewer::Logo::Boot);
    // Were the plain still within the limit, ReplaceLogo would have no cause to take a step, nor
    // to refuse the picture at the end.
    ASSERT_GT(plain, target.sizeLimit) << "the noise picture must be too large as it is";

    std::uintmax_t previous = plain;
    const FitStep* firstFitting = nullptr;
    // Taken by reference so that &step points into kFitLadder itself; the address is kept after
    // the loop and compared with ReplaceLogo's result.
    for (const FitStep& step : kFitLadder) {
        SCOPED_TRACE(std::string(step.encoderOptions));
        const std::uintmax_t size = encodedSize(&step);
        EXPECT_LE(size, previous);
        previous = size;
        // Remembers the first step that fits but goes on, so the sizes of the later steps are
        // checked too.
        if (firstFitting == nullptr && size <= target.sizeLimit) firstFitting = &step;
    }
    // The loop accepts equal sizes, so this asks for a real gain over the whole ladder.
    EXPECT_LT(previous, plain);
    ASSERT_NE(firstFitting, nullptr);

    const std::string noise = temp_.file("noise.jpg");
    WriteFile(noise, NoiseJpeg());
    const std::string out = temp_.file("out.bin");
    // Compares addresses, not contents: ReplaceLogo has to return a pointer to the very ladder
    // entry found above.
    EXPECT_EQ(ReplaceLogo(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources(),
                          SamplePath("delta"), viewer::Logo::Boot, noise, out, AboveLimit::Fit),
              firstFitting);
    EXPECT_TRUE(std::filesystem::exists(out));
    // Cleared so that a file found after the next call could come from that call alone.
    std::filesystem::remove(out);

    try {
        ReplaceLogo(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources(),
                    SamplePath("delta"), viewer::Logo::Boot, noise, out);
        ADD_FAILURE() << "a still above the limit was inserted";
    } catch (const WrongSizeImage& e) {
        // The size reported is that of the plain encoding measured above, so both ways from noise
        // picture to still must give the same number of bytes.
        EXPECT_EQ(e.size, plain);
        EXPECT_EQ(e.limit, target.sizeLimit);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace velmora::logo
