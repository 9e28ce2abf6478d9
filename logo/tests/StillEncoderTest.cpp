// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoDecode.h"
#include "logo/IntraMatrices.h"
#include "logo/StillCheck.h"
#include "logo/StillEncoder.h"
#include "logo/StillFit.h"
#include "logo/StillPlanes.h"
#include "logo/YuvFrame.h"
#include "logo/YuvStretch.h"
#include "logo/tests/support/StillHeaders.h"
#include "logo/tests/support/TestJpeg.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;

YuvFrame StretchedFrame(const std::string& pictureFile) {
    return StretchToYuvFrame(pictureFile, kEncoderFrame);
}

// The ways the still encoder codes: the classic fit's (the default matrix, 8 DC bits, the
// intra code table), and every recipe of the fit at a fine and at a coarse fineness.
struct Coding {
    std::string name;
    StillSettings settings;
};

std::vector<Coding> Codings() {
    std::vector<Coding> codings{{"default matrix at quantiser 8", StillSettings{8}}};
    for (std::size_t i = 0; i < kFitRecipes.size(); ++i) {
        for (const double fineness : {kFinestFineness, 300.0}) {
            codings.push_back({"recipe " + std::to_string(i) + " at fineness " +
                                   std::to_string(static_cast<int>(fineness)),
                               SettingsAt(kFitRecipes[i], fineness)});
        }
    }
    return codings;
}

// The receiver's decoder takes what mpeg2enc writes. Of the sequence header and its
// extension, only the bit rate and the buffer size differ from mpeg2enc's stills, and the
// intra matrix where one other than the default is used (the sequence header then loads
// it). Of the picture coding extension, only the intra DC precision and the intra code table
// differ, as the settings ask, and the scan: mpeg2enc's stills use the alternate scan, ours
// the zig-zag scan of every MPEG decoder, which codes their blocks smaller. The still is one
// intra-coded frame picture with the end code last.
TEST(StillEncoder, WritesTheToolchainsStillButForBitRateBufferMatrixDcPrecisionAndCodeTable) {
    const stills::TestStill sample = stills::SampleStills()[0];
    const testing::StillHeaders toolchain = testing::ReadStillHeaders(ReadFile(sample.stream));
    ASSERT_EQ(toolchain.pictureCodings.size(), 1u);
    EXPECT_TRUE(toolchain.sequence.intraMatrix.empty());
    const YuvFrame frame = StretchedFrame(sample.picture);
    for (const Coding& coding : Codings()) {
        SCOPED_TRACE(coding.name);
        const StillSettings& settings = coding.settings;
        const EncodedStill still = EncodeStill(frame, settings);
        const testing::StillHeaders ours = testing::ReadStillHeaders(still.stream);

        testing::SequenceFields comparable = ours.sequence;
        comparable.bitRate = toolchain.sequence.bitRate;
        comparable.bitRateExtension = toolchain.sequence.bitRateExtension;
        comparable.vbvBufferSize = toolchain.sequence.vbvBufferSize;
        comparable.vbvBufferSizeExtension = toolchain.sequence.vbvBufferSizeExtension;
        comparable.intraMatrix.clear();
        EXPECT_EQ(comparable, toolchain.sequence);
        EXPECT_EQ(ours.sequence.profileAndLevel, 0x48u);  // Main profile, Main level
        EXPECT_EQ(ours.sequence.chromaFormat, 1u);        // 4:2:0
        if (settings.matrix == MatrixShapeOf(MatrixShape::Default).entries) {
            EXPECT_TRUE(ours.sequence.intraMatrix.empty());
        } else {
            // Loaded in zig-zag order; the matrix's raster order holds the same entries.
            ASSERT_EQ(ours.sequence.intraMatrix.size(), 64u);
            EXPECT_EQ(ours.sequence.intraMatrix[0], 8u);
            EXPECT_TRUE(std::is_permutation(ours.sequence.intraMatrix.begin(),
                                            ours.sequence.intraMatrix.end(),
                                            settings.matrix.begin()));
        }

        ASSERT_EQ(ours.pictureCodings.size(), 1u);
        testing::PictureCoding picture = ours.pictureCodings[0];
        EXPECT_EQ(picture.intraDcPrecision, static_cast<unsigned>(settings.dcPrecision - 8));
        EXPECT_EQ(picture.intraVlcFormat, settings.intraVlc ? 1u : 0u);
        EXPECT_EQ(picture.alternateScan, 0u);
        EXPECT_EQ(toolchain.pictureCodings[0].alternateScan, 1u);
        picture.intraDcPrecision = toolchain.pictureCodings[0].intraDcPrecision;
        picture.intraVlcFormat = toolchain.pictureCodings[0].intraVlcFormat;
        picture.alternateScan = toolchain.pictureCodings[0].alternateScan;
        EXPECT_EQ(picture, toolchain.pictureCodings[0]);

        ASSERT_FALSE(ours.startCodes.empty());
        EXPECT_EQ(ours.startCodes.front(), 0xB3);
        EXPECT_EQ(ours.pictureCodingTypes, std::vector<unsigned>{1});  // intra-coded
        EXPECT_GT(ours.slices, 0);
        EXPECT_TRUE(ours.endsWithEndCode);
        EXPECT_EQ(std::count(ours.startCodes.begin(), ours.startCodes.end(), 0xB7), 1);
    }
}

using StillDecoderTest = scratch::ScratchTest;

// Every coding decodes whole through the carried decoder library, to the picture.
TEST_F(StillDecoderTest, TheCarriedDecoderLibraryShowsEveryCodingsStillAsThePicture) {
    decoder::UnpackDecoderLibrary(TestScratch(), payloads::EmbeddedResources());
    decoder::Mpeg2Decoder decoder(TestScratch().Dir());
    for (const stills::TestStill& sample : stills::SampleStills()) {
        const YuvFrame frame = StretchedFrame(sample.picture);
        for (const Coding& coding : Codings()) {
            SCOPED_TRACE(sample.name + ", " + coding.name);
            const EncodedStill still = EncodeStill(frame, coding.settings);
            EXPECT_NO_THROW(RequireWholeStill(decoder, still.stream));
            const decoder::DecodedFrame shown = decoder::DecodeLogo(decoder, still.stream);
            ASSERT_EQ(shown.width, 720);
            ASSERT_EQ(shown.height, 576);
            EXPECT_LT(stills::MeanFrameDifference(shown.pixels.data(),
                                                  stills::ReadPicture(sample.picture)),
                      stills::kEncodingLoss);
        }
    }
}

// The error the encoder tells is that of the picture it reconstructs; libmpeg2's own
// inverse transform rounds samples the other way, which at the finest fineness, where the
// error is small, makes up to a dB or so of it.
TEST(StillEncoder, TellsHowFarThePictureADecoderShowsIsFromTheFrame) {
    const YuvFrame frame = StretchedFrame(stills::SampleStills()[1].picture);
    for (const Coding& coding : Codings()) {
        SCOPED_TRACE(coding.name);
        const EncodedStill still = EncodeStill(frame, coding.settings);
        EXPECT_EQ(still.quantiser, coding.settings.quantiser);
        const YuvFrame decoded = DecodeStillPlanes(still.stream);
        ASSERT_EQ(decoded.size.width, frame.size.width);
        ASSERT_EQ(decoded.size.height, frame.size.height);
        const double told = PsnrOf(frame, still.squaredError);
        EXPECT_NEAR(told, PsnrOf(frame, SquaredError(frame, decoded)), told > 50 ? 1.5 : 0.1);
    }
}

// A still that would overflow the stream's buffer is coded coarser by the encoder itself,
// and says so.
TEST(StillEncoder, TellsTheScaleAStillWasCodedAtWhenTheEncoderWentCoarser) {
    const std::string noise = ::testing::TempDir() + "/velmora-noise.jpg";
    velmora::testing::WriteFile(noise, testing::NoiseJpeg(kEncoderFrame.width, kEncoderFrame.height,
                                                          4, testing::Noise::Colours));
    const YuvFrame frame = StretchedFrame(noise);
    const EncodedStill asked = EncodeStill(frame, StillSettings{kFinestQuantiser});
    ASSERT_GT(asked.quantiser, kFinestQuantiser);
    const EncodedStill coded = EncodeStill(frame, StillSettings{asked.quantiser});
    EXPECT_EQ(coded.quantiser, asked.quantiser);
    EXPECT_EQ(coded.stream, asked.stream);
}

}  // namespace
}  // namespace velmora::logo
