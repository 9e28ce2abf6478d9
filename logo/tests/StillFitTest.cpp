// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "logo/ParallelRuns.h"
#include "logo/StillEncoder.h"
#include "logo/StillFit.h"
#include "logo/StillPlanes.h"
#include "logo/YuvFrame.h"
#include "logo/YuvStretch.h"
#include "logo/tests/support/TestJpeg.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// What a fineness comes to in settings: scale x entry / shape entry x 16.
double FinenessOf(const StillSettings& settings, const IntraMatrix& shape) {
    double sum = 0;
    for (std::size_t i = 1; i < shape.size(); ++i) {
        sum += 16.0 * kQuantiserScales[settings.quantiser] * settings.matrix[i] / shape[i];
    }
    return sum / static_cast<double>(shape.size() - 1);
}

TEST(SettingsAt, MeetsTheFinenessWithEntriesTheStreamCanCarry) {
    for (std::size_t r = 0; r < kFitRecipes.size(); ++r) {
        const FitRecipe& recipe = kFitRecipes[r];
        const IntraMatrix& shape = MatrixShapeOf(recipe.shape).entries;
        for (const double fineness :
             {kFinestFineness, 37.5, 100.0, 333.0, 1000.0, CoarsestFineness(recipe.shape)}) {
            SCOPED_TRACE("recipe " + std::to_string(r) + " at " + std::to_string(fineness));
            const StillSettings settings = SettingsAt(recipe, fineness);
            EXPECT_EQ(settings.dcPrecision, recipe.dcPrecision);
            EXPECT_EQ(settings.intraVlc, recipe.intraVlc);
            EXPECT_EQ(settings.matrix[0], 8);
            EXPECT_GE(*std::min_element(settings.matrix.begin(), settings.matrix.end()), 1);
            EXPECT_NEAR(FinenessOf(settings, shape) / fineness, 1.0, 0.03);
            // Every product of scale and entry a multiple of 16: the decoder's reconstruction
            // cuts no fraction off.
            for (std::size_t i = 1; i < settings.matrix.size(); ++i) {
                EXPECT_EQ(kQuantiserScales[settings.quantiser] * settings.matrix[i] % 16, 0) << i;
            }
        }
    }
    // The finest fineness of the flat shape: every entry 1 at scale 16, a step of one.
    const StillSettings finest = SettingsAt(kFitRecipes[0], kFinestFineness);
    EXPECT_EQ(kQuantiserScales[finest.quantiser], 16);
    EXPECT_TRUE(std::all_of(finest.matrix.begin() + 1, finest.matrix.end(),
                            [](std::uint8_t entry) { return entry == 1; }));
}

std::string PictureFile(const std::vector<std::uint8_t>& jpeg, const std::string& name) {
    const std::string file = ::testing::TempDir() + "/velmora-fit-" + name;
    WriteFile(file, jpeg);
    return file;
}

YuvFrame NoiseFrame(int cell, testing::Noise noise = testing::Noise::Colours) {
    return StretchToYuvFrame(
        PictureFile(testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height, cell, noise),
                    "noise" + std::to_string(cell) + ".jpg"),
        kEncoderFrame);
}

// The classic fit's still: the finest scale code of the default matrix that fits.
std::optional<EncodedStill> ClassicFit(const YuvFrame& frame, std::uint32_t limit) {
    for (int q = kFinestQuantiser; q <= kCoarsestQuantiser; ++q) {
        EncodedStill still = EncodeStill(frame, StillSettings{q});
        if (still.stream.size() <= limit) return still;
    }
    return std::nullopt;
}

// The fit fills the window, within its last few percent, with less error than the classic
// fit's still, which stops at the scale code below the window. The same frame gives the same
// still every time, however the encodings fell on the cores.
TEST(FitStill, FillsTheWindowWithLessErrorThanTheFinestScaleThatFits) {
    struct Case {
        std::string name;
        YuvFrame frame;
        std::uint32_t limit;
    };
    const Case cases[] = {
        {"boot logo, boot window",
         StretchToYuvFrame(stills::SampleStills()[0].picture, kEncoderFrame), 32572},
        {"radio logo, small window",
         StretchToYuvFrame(stills::SampleStills()[1].picture, kEncoderFrame), 12000},
        {"noise, boot window", NoiseFrame(8), 32572},
        {"noise, background window", NoiseFrame(6), 54000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedEncoding fitted = FitStill(c.frame, c.limit);
        const std::size_t size = fitted.still.stream.size();
        EXPECT_LE(size, c.limit);
        EXPECT_GE(static_cast<double>(size), 0.97 * c.limit);
        const std::optional<EncodedStill> classic = ClassicFit(c.frame, c.limit);
        ASSERT_TRUE(classic.has_value());
        EXPECT_LT(fitted.shownError, SquaredError(c.frame, DecodeStillPlanes(classic->stream)));
        // The still is what its settings code.
        const EncodedStill again = EncodeStill(c.frame, fitted.settings);
        EXPECT_EQ(again.stream, fitted.still.stream);
        EXPECT_EQ(again.squaredError, fitted.still.squaredError);
        EXPECT_EQ(FitStill(c.frame, c.limit).still.stream, fitted.still.stream);
        EXPECT_NEAR(fitted.matrixScale * 16.0 * kQuantiserScales[fitted.settings.quantiser],
                    FinenessOf(fitted.settings, MatrixShapeOf(fitted.shape).entries),
                    0.03 * FinenessOf(fitted.settings, MatrixShapeOf(fitted.shape).entries));
    }
}

// Limits the test's thread (and the threads it starts) to the first core it may use, and
// gives it back its cores at the end.
class OneCore {
  public:
    OneCore() {
        ::sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { ::sched_setaffinity(0, sizeof all_, &all_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

  private:
    cpu_set_t all_{};
};

// The encodings share the cores among them, each its own still: on one core the fit finds
// the very still it finds on all of them.
TEST(FitStill, FindsTheSameStillOnOneCoreAsOnAll) {
    const YuvFrame frame = StretchToYuvFrame(stills::SampleStills()[2].picture, kEncoderFrame);
    const FittedEncoding everyCore = FitStill(frame, 32572);
    const OneCore oneCore;
    ASSERT_EQ(UsableCores(), 1);
    const FittedEncoding single = FitStill(frame, 32572);
    EXPECT_EQ(single.still.stream, everyCore.still.stream);
    EXPECT_EQ(single.shownError, everyCore.shownError);
}

// A picture that fits finely with room to spare gets a still of the finest fineness or finer,
// not one blown up to fill the window.
TEST(FitStill, TakesTheFinestStillWhenThePictureNeedsLessThanTheWindow) {
    const YuvFrame frame = StretchToYuvFrame(
        PictureFile(testing::QuadrantJpeg(kEncoderFrame.width, kEncoderFrame.height),
                    "quadrants.jpg"),
        kEncoderFrame);
    const FittedEncoding fitted = FitStill(frame, 54000);
    EXPECT_LT(fitted.still.stream.size(), 54000u / 2);
    EXPECT_LE(fitted.matrixScale * 16.0 * kQuantiserScales[fitted.settings.quantiser],
              kFinestFineness + 1e-9);
    EXPECT_GT(PsnrOf(frame, fitted.still.squaredError), 50.0);
}

// --fit refuses what the classic fit refused: a picture whose classic coarsest still (the
// default matrix at the coarsest scale, 8 DC bits) is larger than the window, told with its
// size; a window that holds that still gets a still.
TEST(FitStill, RefusesWhatTheClassicFitsCoarsestStillDoesNotFitAndTellsItsSize) {
    const YuvFrame frame = NoiseFrame(1, testing::Noise::BlackOrWhite);
    const EncodedStill classic = EncodeStill(frame, StillSettings{kCoarsestQuantiser});
    const std::size_t size = classic.stream.size();
    try {
        FitStill(frame, static_cast<std::uint32_t>(size - 1));
        ADD_FAILURE() << "a picture the classic fit refuses was given a still";
    } catch (const WrongSizeImage& e) {
        EXPECT_EQ(e.size, size);
        EXPECT_EQ(e.limit, size - 1);
        EXPECT_NE(std::string(e.what()).find("Wrong Size Image!!"), std::string::npos);
    }
    const FittedEncoding fitted = FitStill(frame, static_cast<std::uint32_t>(size));
    EXPECT_LE(fitted.still.stream.size(), size);
    EXPECT_LE(fitted.shownError, SquaredError(frame, DecodeStillPlanes(classic.stream)));
}

// Where the classic fit's coarsest still does not fit, the classic encoding's still is the
// last resort: taken as it is when it fits, with its error as libmpeg2 decodes it; when it
// does not fit either, the picture is refused with the size of the classic fit's coarsest
// still. A picture that fits on the way never asks for the classic encoding's still.
TEST(FitStill, TakesTheClassicEncodingsStillWhereTheClassicFitsCoarsestDoesNotFit) {
    const YuvFrame frame = NoiseFrame(1, testing::Noise::BlackOrWhite);
    const std::size_t coarsest =
        EncodeStill(frame, StillSettings{kCoarsestQuantiser}).stream.size();
    // A window only a still of a plain picture fits, as the classic encoding's JPEG may
    // smooth a pattern into one; no still the fit codes of the noise fits it.
    const YuvFrame plain = StretchToYuvFrame(
        PictureFile(testing::QuadrantJpeg(kEncoderFrame.width, kEncoderFrame.height),
                    "quadrants.jpg"),
        kEncoderFrame);
    const std::vector<std::uint8_t> classic = EncodeStill(plain, StillSettings{}).stream;
    const auto limit = static_cast<std::uint32_t>(classic.size());
    ASSERT_LT(limit, coarsest);
    int asked = 0;
    const FittedEncoding fitted = FitStill(frame, limit, [&] {
        ++asked;
        return classic;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fitted.classicEncoding);
    EXPECT_EQ(fitted.still.stream, classic);
    EXPECT_EQ(fitted.shownError, SquaredError(frame, DecodeStillPlanes(classic)));
    for (const bool withClassic : {false, true}) {
        SCOPED_TRACE(withClassic ? "the classic encoding refuses it" : "no classic encoding");
        try {
            if (withClassic) {
                FitStill(frame, limit, [&]() -> std::vector<std::uint8_t> {
                    throw WrongSizeImage(classic.size() + 1, limit);
                });
            } else {
                FitStill(frame, limit);
            }
            ADD_FAILURE() << "a picture that fits neither way was given a still";
        } catch (const WrongSizeImage& e) {
            EXPECT_EQ(e.size, coarsest);
            EXPECT_EQ(e.limit, limit);
        }
    }
    // A picture that fits on the way never asks for it.
    const YuvFrame fits = StretchToYuvFrame(stills::SampleStills()[0].picture, kEncoderFrame);
    EXPECT_FALSE(FitStill(fits, 32572, [&] {
                     ++asked;
                     return classic;
                 }).classicEncoding);
    EXPECT_EQ(asked, 1);
}

using ReplaceLogoFittedTest = scratch::ScratchTest;

TEST_F(ReplaceLogoFittedTest, InsertsTheFittedStillAndTellsIt) {
    struct Case {
        std::string family;
        decoder::Logo logo;
        int noiseCell;
    };
    const Case cases[] = {{"delta", decoder::Logo::Boot, 8},
                          {"delta", decoder::Logo::Radio, 8},
                          {"alpha", decoder::Logo::RadioBackground, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " noise of cells of " + std::to_string(c.noiseCell));
        const std::string picture = temp_.file("noise.jpg");
        WriteFile(picture, testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height,
                                              c.noiseCell, testing::Noise::Colours));
        const std::string out = temp_.file("out.bin");
        const FittedLogo fitted = ReplaceLogoFitted(TestScratch(), payloads::EmbeddedResources(),
                                                    SamplePath(c.family), c.logo, picture, out);

        const YuvFrame frame = StretchToYuvFrame(picture, kEncoderFrame);
        const decoder::LogoTarget& target = decoder::LogoTargetOf(c.logo);
        const FittedEncoding expected = FitStill(frame, target.sizeLimit);
        EXPECT_EQ(fitted.quantiser, expected.still.quantiser);
        EXPECT_EQ(fitted.matrix, MatrixName(expected.shape, expected.matrixScale));
        EXPECT_EQ(fitted.dcPrecision, expected.settings.dcPrecision);
        EXPECT_EQ(fitted.size, expected.still.stream.size());
        EXPECT_EQ(fitted.limit, target.sizeLimit);
        EXPECT_DOUBLE_EQ(
            fitted.psnr,
            PsnrOf(frame, SquaredError(frame, DecodeStillPlanes(expected.still.stream))));
        // The logo starts with the still (the insertion's own tests check the rest).
        std::vector<std::uint8_t> logo = decoder::LogoOfFile(out, c.logo);
        ASSERT_GE(logo.size(), expected.still.stream.size());
        logo.resize(expected.still.stream.size());
        EXPECT_EQ(logo, expected.still.stream);
        // Only the carried decoder library stays in the scratch directory.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"mpeg2lib.dll"});
        std::filesystem::remove(out);
    }
}

TEST_F(ReplaceLogoFittedTest, RefusesAStillTooLargeAtEveryFinenessAndWritesNothing) {
    const std::string picture = temp_.file("noise.jpg");
    WriteFile(picture, testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height, 1,
                                          testing::Noise::BlackOrWhite));
    const std::string file = temp_.file("delta.bin");
    WriteFile(file, ReadFile(SamplePath("delta")));
    const std::string out = temp_.file("out.bin");
    for (const std::string& target : {out, file}) {
        SCOPED_TRACE(target);
        try {
            ReplaceLogoFitted(TestScratch(), payloads::EmbeddedResources(), file,
                              decoder::Logo::Boot, picture, target);
            ADD_FAILURE() << "a still above the window was inserted";
        } catch (const WrongSizeImage& e) {
            EXPECT_GT(e.size, e.limit);
            EXPECT_EQ(e.limit, decoder::LogoTargetOf(decoder::Logo::Boot).sizeLimit);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
}

}  // namespace
}  // namespace velmora::logo
