// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "logo/LogoReplace.h"
#include "logo/StillCheck.h"
#include "logo/StillEncoder.h"
#include "logo/StillFit.h"
#include "logo/StretchJpeg.h"
#include "logo/StretchPicture.h"
#include "logo/YuvFrame.h"
#include "logo/tests/support/StillHeaders.h"
#include "logo/tests/support/StillYuv.h"
#include "logo/tests/support/TestJpeg.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Colour noise in cells of 4 pixels gives stills whose size falls over the whole range of
// scales; black-or-white pixels one too large for any logo's window.
std::vector<std::uint8_t> NoiseJpeg(int cell) {
    // The picture is drawn at the encoder frame's own size, so the later stretch to that frame
    // neither averages nor enlarges the cells and the noise keeps its strength.
    return testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height, cell,
                              testing::Noise::Colours);
}

std::vector<std::uint8_t> TooMuchNoiseJpeg() {
    // With cells of one pixel, neighbouring pixels share nothing, which leaves the encoder the
    // least to save at any scale.
    return testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height, 1,
                              testing::Noise::BlackOrWhite);
}

// For bytes in memory: the overload of StretchJpeg used here takes a name in the place where the
// file overload has its path.
YuvFrame StretchedFrame(const std::vector<std::uint8_t>& jpeg) {
    return YuvFrameOfJpeg(StretchJpeg(jpeg, "test picture", kEncoderFrame));
}

// For a picture on disk: a path goes through StretchPicture, so tests that use it also cover that
// way into the frame.
YuvFrame StretchedFrame(const std::string& pictureFile) {
    return YuvFrameOfJpeg(StretchPicture(pictureFile, kEncoderFrame));
}

// Each colour of a picture becomes the studio-range samples BT.601 gives it.
TEST(YuvFrame, HoldsThePicturesColoursInStudioRange) {
    // A flat colour and the three samples expected of it, one for each plane of the frame.
    struct Case {
        testing::Colour colour;
        int luma, blue, red;
    };
    // Pure red shows the sums: luma is 16 + 65.5 = 81, blue is 128 - 37.8 = 90 and red is 128 +
    // 112 = 240. Grey 128 gives 16 + 219 * 128 / 255 = 126 and leaves both colour planes at their
    // middle, 128.
    const Case cases[] = {
        {{0, 0, 0}, 16, 128, 128},   {{255, 255, 255}, 235, 128, 128},
        {{255, 0, 0}, 81, 90, 240},  {{0, 255, 0}, 145, 54, 34},
        {{0, 0, 255}, 41, 240, 110}, {{128, 128, 128}, 126, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour.red) + "," + std::to_string(c.colour.green) + "," +
                     std::to_string(c.colour.blue));
        // One colour fills the whole picture, so halving the colour planes cannot mix neighbours
        // and any sample may stand for all of them.
        const YuvFrame frame =
            YuvFrameOfJpeg(testing::EncodeTestJpeg(32, 16, [&](int, int) { return c.colour; }));
        EXPECT_EQ(frame.size.width, 32);
        EXPECT_EQ(frame.size.height, 16);
        // The colour planes have half the width and half the height: 32 x 16 luma samples go with
        // 16 x 8 of each colour. These checks are fatal because the lines below index into the
        // planes.
        ASSERT_EQ(frame.luma.size(), 32u * 16u);
        ASSERT_EQ(frame.blue.size(), 16u * 8u);
        ASSERT_EQ(frame.red.size(), 16u * 8u);
        // The codec's own rounding leaves a step or two.
        EXPECT_NEAR(frame.luma[8 * 32 + 16], c.luma, 2);
        // Row 4, column 8 of a plane 16 samples wide is the same place as row 8, column 16 of the
        // luma plane.
        EXPECT_NEAR(frame.blue[4 * 16 + 8], c.blue, 2);
        EXPECT_NEAR(frame.red[4 * 16 + 8], c.red, 2);
    }
}

TEST(YuvFrame, RefusesAPictureOfAnOddSide) {
    // Each colour sample covers two by two pixels, so an odd width (31) and an odd height (15) are
    // each tried with the other side even. The last input has no JPEG start marker at all and must
    // fail with the same error type.
    const auto grey = [](int, int) { return testing::Colour{90, 90, 90}; };
    EXPECT_THROW(YuvFrameOfJpeg(testing::EncodeTestJpeg(31, 16, grey)), Error);
    EXPECT_THROW(YuvFrameOfJpeg(testing::EncodeTestJpeg(32, 15, grey)), Error);
    const std::vector<std::uint8_t> notJpeg(100, 0x42);
    EXPECT_THROW(YuvFrameOfJpeg(notJpeg), Error);
}

// The receiver's decoder takes what mpeg2enc writes: every field of the sequence header
// and its extension is mpeg2enc's but the bit rate and the buffer size, and the still is
// one intra-coded frame picture with the end code last.
TEST(StillEncoder, WritesTheSequenceOfTheToolchainsStillsButForBitRateAndBuffer) {
    for (const stills::TestStill& sample : stills::SampleStills()) {
        // The sample's own stream is the yardstick, and the sample's picture is what gets encoded
        // anew to be held against it.
        const testing::StillHeaders toolchain = testing::ReadStillHeaders(ReadFile(sample.stream));
        const YuvFrame frame = StretchedFrame(sample.picture);
        // Both ends of the range and a scale between them, since the sequence header must not
        // depend on the scale.
        for (const int quantiser : {kFinestQuantiser, 8, kCoarsestQuantiser}) {
            SCOPED_TRACE(sample.name + " at quantiser " + std::to_string(quantiser));
            const EncodedStill still = EncodeStill(frame, quantiser);
            // This also shows that the encoder did not have to go coarser by itself for these
            // pictures.
            EXPECT_EQ(still.quantiser, quantiser);
            const testing::StillHeaders ours = testing::ReadStillHeaders(still.stream);

            // A copy of our header takes over the four fields that may differ; comparing the whole
            // struct then checks all the other fields at once. The bit rate and the buffer size
            // are each split over the header and its extension, hence two pairs.
            testing::SequenceFields comparable = ours.sequence;
            comparable.bitRate = toolchain.sequence.bitRate;
            comparable.bitRateExtension = toolchain.sequence.bitRateExtension;
            comparable.vbvBufferSize = toolchain.sequence.vbvBufferSize;
            comparable.vbvBufferSizeExtension = toolchain.sequence.vbvBufferSizeExtension;
            EXPECT_EQ(comparable, toolchain.sequence);
            // Checked as plain numbers as well, so that the comparison with the sample is not the
            // only thing that holds these values.
            EXPECT_EQ(ours.sequence.width, 720u);
            EXPECT_EQ(ours.sequence.height, 576u);
            EXPECT_EQ(ours.sequence.frameRateCode, 3u);       // 25 frames a second
            EXPECT_EQ(ours.sequence.profileAndLevel, 0x48u);  // Main profile, Main level
            EXPECT_EQ(ours.sequence.progressiveSequence, 1u);
            EXPECT_EQ(ours.sequence.chromaFormat, 1u);  // 4:2:0

            // Fatal, as front() on an empty list is undefined. The stream must open with the
            // sequence header, code 0xB3.
            ASSERT_FALSE(ours.startCodes.empty());
            EXPECT_EQ(ours.startCodes.front(), 0xB3);
            // Comparing with a list of one element checks the number of pictures as well as their
            // type.
            EXPECT_EQ(ours.pictureCodingTypes, std::vector<unsigned>{1});  // intra-coded
            EXPECT_EQ(ours.pictureStructures, std::vector<unsigned>{3});   // a frame picture
            EXPECT_GT(ours.slices, 0);
            EXPECT_TRUE(ours.endsWithEndCode);
            // Together with the check above this means a single sequence end code, 0xB7, standing
            // at the very end.
            EXPECT_EQ(std::count(ours.startCodes.begin(), ours.startCodes.end(), 0xB7), 1);
        }
    }
}

using StillDecoderTest = scratch::ScratchTest;

TEST_F(StillDecoderTest, TheCarriedDecoderLibraryShowsTheStillAsThePicture) {
    // The library has to be unpacked into the scratch directory before the decoder is constructed
    // on that directory.
    decoder::UnpackDecoderLibrary(TestScratch(), payloads::EmbeddedResources());
    decoder::Mpeg2Decoder decoder(TestScratch().Dir());
    for (const stills::TestStill& sample : stills::SampleStills()) {
        SCOPED_TRACE(sample.name);
        const EncodedStill still = EncodeStill(StretchedFrame(sample.picture), 2);
        // RequireWholeStill reports a bad still by throwing, so a quiet return is the pass.
        EXPECT_NO_THROW(RequireWholeStill(decoder, still.stream));
        const decoder::DecodedFrame shown = decoder::DecodeLogo(decoder, still.stream);
        // The comparison below gets a bare pointer without a size, so a frame of other dimensions
        // must stop the test here.
        ASSERT_EQ(shown.width, 720);
        ASSERT_EQ(shown.height, 576);
        EXPECT_LT(
            stills::MeanFrameDifference(shown.pixels.data(), stills::ReadPicture(sample.picture)),
            stills::kEncodingLoss);
    }
    // The coarsest scale still gives one whole picture.
    EXPECT_NO_THROW(RequireWholeStill(
        decoder, EncodeStill(StretchedFrame(TooMuchNoiseJpeg()), kCoarsestQuantiser).stream));
}

// The error the encoder tells is that of the picture it reconstructs; a decoder's own
// inverse transform may round a few samples the other way, a fraction of a dB.
TEST(StillEncoder, TellsHowFarThePictureItDecodesToIsFromTheFrame) {
    // The quantisers must be listed from fine to coarse, because the test expects the quality to
    // fall with each step.
    struct Case {
        std::string name;
        YuvFrame frame;
        std::vector<int> quantisers;  // each coded at the scale asked for
    };
    // The noise starts at 12 and not at the finest scale: there the encoder goes coarser on its
    // own, as the next test shows, and the still would not be at the scale asked for.
    const Case cases[] = {
        {"boot logo",
         StretchedFrame(stills::SampleStills()[0].picture),
         {kFinestQuantiser, 4, 12, kCoarsestQuantiser}},
        {"noise", StretchedFrame(NoiseJpeg(4)), {12, 20, kCoarsestQuantiser}},
    };
    for (const Case& c : cases) {
        // Far above the quality of any still here, so that the first scale of each case passes the
        // falling check.
        double previous = 1000.0;
        for (const int quantiser : c.quantisers) {
            SCOPED_TRACE(c.name + " at quantiser " + std::to_string(quantiser));
            const EncodedStill still = EncodeStill(c.frame, quantiser);
            EXPECT_EQ(still.quantiser, quantiser);
            const YuvFrame decoded = testing::DecodeStillYuv(still.stream);
            ASSERT_EQ(decoded.size.width, c.frame.size.width);
            ASSERT_EQ(decoded.size.height, c.frame.size.height);
            // The first figure comes from the error the encoder kept while coding, the second from
            // decoding the stream again and measuring against the frame. They must agree within
            // 0.3 dB.
            const double told = PsnrOf(c.frame, still.squaredError);
            EXPECT_NEAR(told, PsnrOf(c.frame, SquaredError(c.frame, decoded)), 0.3);
            EXPECT_LT(told, previous);
            previous = told;
        }
    }
}

// A still that would overflow the stream's buffer is coded coarser by the encoder itself,
// and says so.
TEST(StillEncoder, TellsTheScaleAStillWasCodedAtWhenTheEncoderWentCoarser) {
    const YuvFrame frame = StretchedFrame(NoiseJpeg(4));
    // The finest scale is asked for on purpose; the fatal check after it makes sure that the
    // encoder really went coarser, without which the rest would prove nothing.
    const EncodedStill asked = EncodeStill(frame, kFinestQuantiser);
    ASSERT_GT(asked.quantiser, kFinestQuantiser);
    // Asking outright for the scale that was told must give the same bytes, which shows that the
    // number describes the stream returned.
    const EncodedStill coded = EncodeStill(frame, asked.quantiser);
    EXPECT_EQ(coded.quantiser, asked.quantiser);
    EXPECT_EQ(coded.stream, asked.stream);
}

// The sizes of a frame's stills at every scale, finest first (index 0 unused).
std::array<std::size_t, kCoarsestQuantiser + 1> SizesAtEveryScale(const YuvFrame& frame) {
    // One entry more than the coarsest scale, so that a scale is its own index.
    std::array<std::size_t, kCoarsestQuantiser + 1> sizes{};
    for (int q = kFinestQuantiser; q <= kCoarsestQuantiser; ++q) {
        // Where the encoder goes coarser by itself, several fine scales share one still and
        // therefore one size.
        sizes[static_cast<std::size_t>(q)] = EncodeStill(frame, q).stream.size();
    }
    return sizes;
}

TEST(StillFit, TakesTheFinestScaleWhoseStillFits) {
    const std::vector<YuvFrame> frames{StretchedFrame(stills::SampleStills()[0].picture),
                                       StretchedFrame(NoiseJpeg(4))};
    for (const YuvFrame& frame : frames) {
        const auto sizes = SizesAtEveryScale(frame);
        // The search halves the range of scales: it counts on a coarser scale never giving
        // a larger still.
        for (int q = kFinestQuantiser + 1; q <= kCoarsestQuantiser; ++q) {
            // Equal sizes are allowed, since the noise frame gives the same still at its finest
            // scales.
            EXPECT_LE(sizes[q], sizes[q - 1]) << "quantiser " << q;
        }
        // The limits lie above every still, exactly on a still's size and one byte below it: an
        // exact fit must be taken, and one byte less must move on to a coarser scale. None is
        // meant to be below the coarsest still, because the plain scan for the expected scale has
        // no bound of its own.
        const std::size_t limits[] = {
            sizes[1] + 1000, sizes[1],  sizes[1] - 1,  sizes[3],
            sizes[3] - 1,    sizes[16], sizes[16] - 1, sizes[kCoarsestQuantiser]};
        for (const std::size_t limit : limits) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            // A walk from the finest scale upwards finds the answer without halving, as an
            // independent check on the search.
            int expected = kFinestQuantiser;
            while (sizes[static_cast<std::size_t>(expected)] > limit) ++expected;
            const EncodedStill still = FitStill(frame, static_cast<std::uint32_t>(limit));
            const EncodedStill finest = EncodeStill(frame, expected);
            // Compared with the scale the encoder told, not with the one asked for: on the noise
            // frame a limit of sizes[1] gives an expected scale of 1, though the still is coded
            // coarser.
            EXPECT_EQ(still.quantiser, finest.quantiser);
            EXPECT_EQ(still.stream, finest.stream);
            EXPECT_LE(still.stream.size(), limit);
        }
    }
}

TEST(StillFit, RefusesWhenEvenTheCoarsestScalesStillIsTooLarge) {
    const YuvFrame frame = StretchedFrame(NoiseJpeg(4));
    // One byte less than the smallest still is the largest limit that must be refused.
    const std::size_t coarsest = EncodeStill(frame, kCoarsestQuantiser).stream.size();
    try {
        FitStill(frame, static_cast<std::uint32_t>(coarsest - 1));
        ADD_FAILURE() << "a still above the limit was given";
    } catch (const WrongSizeImage& e) {
        // The exception carries the size of the coarsest still, the nearest that could be reached,
        // and the limit it missed.
        EXPECT_EQ(e.size, coarsest);
        EXPECT_EQ(e.limit, coarsest - 1);
        EXPECT_NE(std::string(e.what()).find("Wrong Size Image!!"), std::string::npos);
    }
}

using ReplaceLogoFittedTest = scratch::ScratchTest;

TEST_F(ReplaceLogoFittedTest, InsertsTheFinestStillThatFitsAndTellsIt) {
    struct Case {
        std::string family;
        decoder::Logo logo;
        int noiseCell;
    };
    // Each logo has its own size limit, and the cell size changes how hard the picture is to code,
    // so the cases end at different points of the search.
    const Case cases[] = {{"delta", decoder::Logo::Boot, 4},
                          {"delta", decoder::Logo::Radio, 8},
                          {"alpha", decoder::Logo::RadioBackground, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " noise of cells of " + std::to_string(c.noiseCell));
        const std::string picture = temp_.file("noise.jpg");
        WriteFile(picture, NoiseJpeg(c.noiseCell));
        const std::string out = temp_.file("out.bin");
        const FittedLogo fitted = ReplaceLogoFitted(TestScratch(), payloads::EmbeddedResources(),
                                                    SamplePath(c.family), c.logo, picture, out);

        // The same result is built again from the single steps, stretch then fit, and the one-call
        // replacement must match it in scale, size, quality and bytes.
        const YuvFrame frame = StretchedFrame(picture);
        const decoder::LogoTarget& target = decoder::LogoTargetOf(c.logo);
        const EncodedStill expected = FitStill(frame, target.sizeLimit);
        EXPECT_EQ(fitted.quantiser, expected.quantiser);
        EXPECT_EQ(fitted.size, expected.stream.size());
        EXPECT_EQ(fitted.limit, target.sizeLimit);
        EXPECT_DOUBLE_EQ(fitted.psnr, PsnrOf(frame, expected.squaredError));
        // The logo starts with the still (the insertion's own tests check the rest).
        std::vector<std::uint8_t> logo = decoder::LogoOfFile(out, c.logo);
        // Needed before the resize, which would pad a shorter logo with zeros instead of cutting
        // it.
        ASSERT_GE(logo.size(), expected.stream.size());
        logo.resize(expected.stream.size());
        EXPECT_EQ(logo, expected.stream);
        // The window is full: a finer scale would not have fitted.
        if (fitted.quantiser > kFinestQuantiser) {
            // The condition around this keeps the scale asked for within the range, as nothing is
            // finer than kFinestQuantiser.
            EXPECT_GT(EncodeStill(frame, fitted.quantiser - 1).stream.size(), target.sizeLimit);
        }
        // Only the carried decoder library stays in the scratch directory.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"mpeg2lib.dll"});
        // Without this the next case would find an output file already there and could not show
        // that it wrote its own.
        std::filesystem::remove(out);
    }
}

TEST_F(ReplaceLogoFittedTest, RefusesAStillTooLargeAtEveryScaleAndWritesNothing) {
    const std::string picture = temp_.file("noise.jpg");
    WriteFile(picture, TooMuchNoiseJpeg());
    const std::string file = temp_.file("delta.bin");
    // A copy is used because the second round names this file as its own output, and the shared
    // sample must stay untouched.
    WriteFile(file, ReadFile(SamplePath("delta")));
    const std::string out = temp_.file("out.bin");
    const std::size_t coarsest =
        EncodeStill(StretchedFrame(picture), kCoarsestQuantiser).stream.size();
    // Once the output is a new file and once it is the input itself, so that a failure is tried
    // both where a file could appear and where one could be spoilt.
    for (const std::string& target : {out, file}) {
        SCOPED_TRACE(target);
        try {
            ReplaceLogoFitted(TestScratch(), payloads::EmbeddedResources(), file,
                              decoder::Logo::Boot, picture, target);
            ADD_FAILURE() << "a still above the window was inserted";
        } catch (const WrongSizeImage& e) {
            EXPECT_EQ(e.size, coarsest);
            EXPECT_EQ(e.limit, decoder::LogoTargetOf(decoder::Logo::Boot).sizeLimit);
        }
    }
    // Checked after both rounds: no new file was made, and the input still equals the sample byte
    // for byte.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
}

}  // namespace
}  // namespace velmora::logo
