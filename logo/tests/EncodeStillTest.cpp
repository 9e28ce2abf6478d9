// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding every logo replacement runs, the window's and velmora-cli's alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/StopRequest.h"
#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "logo/tests/support/StandInEncoder.h"
#include "logo/tests/support/TestJpeg.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

using decoder::Logo;
using velmora::testing::WriteFile;

// Says stop from its `from`-th question on (1: the first), and counts the questions.
class StopFromQuestion final : public StopRequest {
  public:
    explicit StopFromQuestion(int from) : from_(from) {}
    bool Requested() const noexcept override { return ++asked_ >= from_; }
    int Asked() const { return asked_; }

  private:
    int from_;
    mutable std::atomic<int> asked_{0};
};

class EncodeStillTest : public scratch::ScratchTest {
  protected:
    void SetUp() override {
        decoder::UnpackDecoderLibrary(TestScratch(), payloads::EmbeddedResources());
        decoder_.emplace(TestScratch().Dir());
    }

    bool Exists(std::string_view name) const { return std::filesystem::exists(scratchFile(name)); }

    // A file of every scratch name, so that the clean-up has all of them to delete or keep.
    void FillScratch() {
        for (const std::string_view name : scratch::ScratchFiles) {
            WriteFile(scratchFile(name), "older " + std::string(name));
        }
    }

    // The encoder's scratch files and the still are gone; every other scratch file is kept.
    void ExpectOnlyTheRunsFilesDeleted(Logo logo) {
        for (const std::string_view name : scratch::ScratchFiles) {
            SCOPED_TRACE(std::string(name));
            const bool runFile = std::ranges::find(scratch::EncoderScratchFiles, name) !=
                                     scratch::EncoderScratchFiles.end() ||
                                 name == LogoInsertionOf(logo).encodedPicture;
            EXPECT_EQ(Exists(name), !runFile);
        }
    }

    std::vector<std::uint8_t> Encode(Logo logo, const std::string& picture) {
        return EncodeStill(TestScratch(), payloads::EmbeddedResources(), logo, picture, *decoder_,
                           NeverStop());
    }

    std::optional<decoder::Mpeg2Decoder> decoder_;
};

// Each logo's encoder run makes a still of the picture; of the scratch files it leaves the
// other encoded pictures, and takes its own still.
TEST_F(EncodeStillTest, EachLogoGetsAStillAndOnlyTheRunsFilesGo) {
    const std::string picture = temp_.file("quadrants.jpg");
    WriteFile(picture, testing::QuadrantJpeg(720, 576));
    for (const Logo logo : {Logo::Boot, Logo::Radio, Logo::RadioBackground}) {
        SCOPED_TRACE(static_cast<int>(logo));
        FillScratch();
        const std::vector<std::uint8_t> still = Encode(logo, picture);
        ASSERT_GE(still.size(), 4u);
        EXPECT_EQ(std::vector(still.begin(), still.begin() + 4),
                  std::vector<std::uint8_t>({0x00, 0x00, 0x01, 0xB3}));
        EXPECT_LE(still.size(), decoder::LogoTargetOf(logo).sizeLimit);
        ExpectOnlyTheRunsFilesDeleted(logo);
    }
}

// However the run fails (the encoder's exit status, a still that is too large, a picture
// that cannot be read), its files go and the error names what failed.
TEST_F(EncodeStillTest, AFailedRunLeavesNoneOfItsFiles) {
    const std::string picture = temp_.file("quadrants.jpg");
    WriteFile(picture, testing::QuadrantJpeg(720, 576));
    testing::StandInEncoder encoder(temp_.path() / "stand-in", "exit 3");
    FillScratch();
    EXPECT_THROW(Encode(Logo::Boot, picture), Error);
    ExpectOnlyTheRunsFilesDeleted(Logo::Boot);

    encoder.Runs("head -c 200000 /dev/zero >\"$last\"");
    FillScratch();
    EXPECT_THROW(Encode(Logo::Radio, picture), WrongSizeImage);
    ExpectOnlyTheRunsFilesDeleted(Logo::Radio);

    FillScratch();
    try {
        Encode(Logo::Boot, temp_.file("absent.jpg"));
        ADD_FAILURE() << "an absent picture was encoded";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("absent.jpg"), std::string::npos) << error.what();
    }
}

// A stop requested while the picture is stretched ends the classic encoding before the
// encoder starts, none of the run's files written; the sharpest still's ends after the stretch
// or after the fit, whichever comes first after the request.
TEST_F(EncodeStillTest, AStopEndsTheWorkAtTheNextStepWithNothingOfTheRunLeft) {
    const std::string picture = temp_.file("quadrants.jpg");
    WriteFile(picture, testing::QuadrantJpeg(1440, 1152));
    const std::string ran = temp_.file("encoder ran");
    testing::StandInEncoder encoder(temp_.path() / "stand-in", "touch '" + ran + "'; exit 3");
    const StopFromQuestion stretching(1);
    EXPECT_THROW(EncodeStill(TestScratch(), payloads::EmbeddedResources(), Logo::Boot, picture,
                             *decoder_, stretching),
                 WorkStopped);
    EXPECT_EQ(stretching.Asked(), 1);
    EXPECT_FALSE(std::filesystem::exists(ran));
    for (const std::string_view name : scratch::EncoderScratchFiles) EXPECT_FALSE(Exists(name));
    EXPECT_FALSE(Exists(LogoInsertionOf(Logo::Boot).encodedPicture));

    for (const int from : {1, 2, 3}) {
        SCOPED_TRACE(from);
        const StopFromQuestion stop(from);
        if (from <= 2) {
            EXPECT_THROW(EncodeFittedStill(TestScratch(), payloads::EmbeddedResources(), Logo::Boot,
                                           picture, *decoder_, stop),
                         WorkStopped);
            EXPECT_EQ(stop.Asked(), from);
        } else {
            EXPECT_FALSE(EncodeFittedStill(TestScratch(), payloads::EmbeddedResources(), Logo::Boot,
                                           picture, *decoder_, stop)
                             .stream.empty());
            EXPECT_EQ(stop.Asked(), 2);
        }
    }
}

}  // namespace
}  // namespace velmora::logo
