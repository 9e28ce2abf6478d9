// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/tests/DecoderFixture.h"
#include "mpeg2lib/tests/support/SequenceHeaderEdit.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::decoder {
namespace {

namespace stills = mpeg2lib::testing;
using velmora::testing::ReadFile;

// Runs the decoder facade over the carried library with sample and small stills, some with an
// edited sequence header or cut short. Tests that fetch a picture follow one order: open, seek to
// 0, fetch. The LogoStream must outlive the fetches from it, because the library reaches its bytes
// through a number in a table and finds none once the stream is gone. Refusals are checked by
// their exact message and by the state the facade is left in.
std::vector<stills::TestStill> AllStills() {
    std::vector<stills::TestStill> all = stills::SampleStills();
    // The temporary vector lives until the loop ends, so its stills can be moved out of it.
    for (stills::TestStill& still : stills::SmallStills()) all.push_back(std::move(still));
    return all;
}

// The first sample still, from which the edited and shortened streams below are made.
std::vector<std::uint8_t> BootLogo() {
    return ReadFile(stills::SampleStills()[0].stream);
}

// What the message of the error `run` raises says, or "" when it raises none.
template <typename Run>
std::string DecoderErrorOf(Run run) {
    // Only DecodeError is turned into text; a plain Error passes through and fails the test.
    try {
        run();
    } catch (const DecodeError& e) {
        return e.what();
    }
    return "";
}

using DecoderFacade = DecoderTest;

TEST_F(DecoderFacade, ShowsEveryStillAsTheLogoViewAsksForIt) {
    for (const stills::TestStill& still : AllStills()) {
        SCOPED_TRACE(still.name);
        const LogoStream stream(ReadFile(still.stream));
        Open(stream);
        decoder_.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
        EXPECT_EQ(decoder_.PixelFormat(), kMPEG2PixelFormatBgr24BottomUp);
        EXPECT_EQ(decoder_.Width(), still.width);
        EXPECT_EQ(decoder_.Height(), still.height);
        EXPECT_DOUBLE_EQ(decoder_.FrameRate(), still.frameRate);
        EXPECT_DOUBLE_EQ(decoder_.AspectRatio(), 1.0);
        EXPECT_EQ(decoder_.StreamSize(), stream.Size());
        decoder_.Seek(0);
        const std::uint8_t* frame = decoder_.GetFrame();
        // Stops the test on null, since the comparison below reads through the pointer.
        ASSERT_NE(frame, nullptr);
        const auto picture = stills::ReadPicture(still.picture);
        // MPEG-2 coding loses detail, so the mean difference is held under a bound instead of
        // comparing the bytes for equality.
        EXPECT_LT(stills::MeanFrameDifference(frame, picture), stills::kEncodingLoss);
        // A still holds a single picture, so the second fetch finds nothing.
        EXPECT_EQ(decoder_.GetFrame(), nullptr);
    }
}

TEST_F(DecoderFacade, FrameDurationIsOneFrameInNinetyKilohertzTicks) {
    struct Case {
        std::uint8_t frameRateCode;
        std::int32_t frameDuration;
    };
    // Code 4 is 30000/1001 frames per second, so 90000 * 1001 / 30000 is exactly 3003. Code 1 is
    // the one case that needs rounding: cutting off the fraction would give 3753.
    constexpr Case kCases[] = {
        {3, 3600},  // 25 frames per second
        {4, 3003},  // 29.97
        {1, 3754},  // 23.976: 3753.75 rounds up
        {6, 1800},  // 50
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.frameRateCode));
        const LogoStream stream(stills::WithFrameRateCode(BootLogo(), c.frameRateCode));
        Open(stream);
        EXPECT_EQ(decoder_.FrameDuration(), c.frameDuration);
    }
}

TEST_F(DecoderFacade, CurrentTimeAdvancesOnEveryFetchAndSeekZeroResetsIt) {
    const LogoStream stream(BootLogo());
    Open(stream);
    decoder_.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    decoder_.Seek(0);
    const std::int32_t frame = decoder_.FrameDuration();
    EXPECT_EQ(decoder_.CurrentTime(), 0);
    EXPECT_NE(decoder_.GetFrame(), nullptr);
    EXPECT_EQ(decoder_.CurrentTime(), frame);
    EXPECT_EQ(decoder_.GetFrame(), nullptr);
    // A fetch without a frame moves the time as well, so three fetches of this one-picture stream
    // end at three durations.
    EXPECT_EQ(decoder_.CurrentTime(), 2 * frame);
    EXPECT_EQ(decoder_.GetFrame(), nullptr);
    EXPECT_EQ(decoder_.CurrentTime(), 3 * frame);

    // Going back to 0 makes the single picture available again and drops the three durations
    // counted so far.
    decoder_.Seek(0);
    EXPECT_EQ(decoder_.CurrentTime(), 0);
    EXPECT_NE(decoder_.GetFrame(), nullptr);
    EXPECT_EQ(decoder_.CurrentTime(), frame);
}

TEST_F(DecoderFacade, RefusesStreamsItCannotShow) {
    const std::vector<std::uint8_t> logo = BootLogo();
    std::vector<std::uint8_t> noise(4096);
    // Neighbouring bytes differ by 37 modulo 256, so two zero bytes never stand side by side and
    // no start code can occur in the noise.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 37);
    std::vector<std::uint8_t> cutInHeader = logo;
    // Keeps the four bytes of the sequence header code and one more, too few to hold the picture's
    // width and height.
    cutInHeader.resize(5);
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // The three frame rate cases pass the library's open and are refused by the facade's own
    // check; the others fail in the open itself. 2049 is the first width past the limit, and 4095
    // the largest value the header's 12-bit height field holds.
    const Case cases[] = {
        {"noise", noise, "Unable to open video stream"},
        {"empty", {}, "Unable to open video stream"},
        {"cut inside the sequence header", cutInHeader, "Unable to open video stream"},
        {"zero frame rate", stills::WithFrameRateCode(logo, 0),
         "Error decoding video: frame rate code 0 is not a valid MPEG-2 frame rate"},
        {"frame rate code 14", stills::WithFrameRateCode(logo, 14),
         "Error decoding video: frame rate code 14 is not a valid MPEG-2 frame rate"},
        {"forbidden frame rate code", stills::WithFrameRateCode(logo, 15),
         "Error decoding video: frame rate code 15 is not a valid MPEG-2 frame rate"},
        {"one pixel too wide", stills::WithPictureSize(logo, 2049, 576),
         "Unable to open video stream: the picture is 2049 x 576, larger than the 2048 x 2048 "
         "the decoder takes"},
        {"far too tall", stills::WithPictureSize(logo, 720, 4095),
         "Unable to open video stream: the picture is 720 x 4095, larger than the 2048 x 2048 "
         "the decoder takes"},
        {"no picture width", stills::WithPictureSize(logo, 0, 576), "Unable to open video stream"},
    };
    // One decoder serves all the cases in turn, so each open also follows an earlier refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogoStream stream(c.bytes);
        EXPECT_EQ(DecoderErrorOf([&] { Open(stream); }), c.error);
        EXPECT_EQ(decoder_.StreamSize(), 0);
        // A stream refused for its frame rate is still open in the library, so even after a seek
        // the facade itself must hold the frame back.
        decoder_.Seek(0);
        EXPECT_EQ(decoder_.GetFrame(), nullptr);
    }
}

TEST_F(DecoderFacade, AFailedOpenKeepsThePictureOfTheStreamBefore) {
    const stills::TestStill small = stills::SmallStills()[0];
    const LogoStream good(ReadFile(small.stream));
    Open(good);
    const std::int32_t duration = decoder_.FrameDuration();
    // Bytes of 0xFF alone hold no start code, so the library refuses them before ReadStreamInfo
    // can overwrite the picture fields.
    const LogoStream bad(std::vector<std::uint8_t>(64, 0xFF));
    EXPECT_EQ(DecoderErrorOf([&] { Open(bad); }), "Unable to open video stream");
    // Unlike the picture fields, the size is reset, because OpenStream clears it before it asks
    // the library.
    EXPECT_EQ(decoder_.StreamSize(), 0);
    EXPECT_EQ(decoder_.Width(), small.width);
    EXPECT_EQ(decoder_.Height(), small.height);
    EXPECT_DOUBLE_EQ(decoder_.FrameRate(), small.frameRate);
    EXPECT_EQ(decoder_.FrameDuration(), duration);
}

// The carried library as the program runs it: a logo cut short shows as far as it decodes,
// black below, and the same every time, also after another logo filled the memory the
// library reuses; a logo of which nothing decodes has no frame to show.
TEST_F(DecoderFacade, ShowsADamagedLogoAsFarAsItDecodesTheSameEveryTime) {
    const std::vector<std::uint8_t> logo = BootLogo();
    const LogoStream other(ReadFile(stills::SampleStills()[1].stream));
    struct Case {
        std::size_t bytesKept;
        bool shown;
    };
    // The first 300 bytes yield no frame at all, while half of the logo yields one with its lower
    // part black.
    const Case cases[] = {{300, false}, {logo.size() / 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.bytesKept) + " bytes");
        const LogoStream damaged(std::vector<std::uint8_t>(
            logo.begin(), logo.begin() + static_cast<std::ptrdiff_t>(c.bytesKept)));
        // Returns a copy, because the result is compared after further opens have reused the
        // library's memory. An empty vector stands for a null frame.
        const auto firstFrame = [&](const LogoStream& stream) {
            Open(stream);
            decoder_.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
            decoder_.Seek(0);
            const std::uint8_t* frame = decoder_.GetFrame();
            const auto lineBytes = static_cast<std::size_t>(decoder_.Width()) * 3;
            return frame == nullptr
                       ? std::vector<std::uint8_t>()
                       : std::vector<std::uint8_t>(
                             frame,
                             frame + lineBytes * static_cast<std::size_t>(decoder_.Height()));
        };
        const std::vector<std::uint8_t> shown = firstFrame(damaged);
        ASSERT_EQ(!shown.empty(), c.shown);
        // The whole logo in between fills that memory with other pixels, so rows left unwritten
        // instead of blackened would show up in the next comparison.
        ASSERT_FALSE(firstFrame(other).empty());
        EXPECT_TRUE(firstFrame(damaged) == shown);
        if (!c.shown) continue;
        // The damaged logo was opened last, so Width() is its width here.
        const auto lineBytes = static_cast<std::ptrdiff_t>(decoder_.Width()) * 3;
        // The frame runs bottom line first.
        EXPECT_TRUE(std::all_of(shown.begin(), shown.begin() + lineBytes,
                                [](std::uint8_t b) { return b == 0; }));
        // The last lineBytes bytes are the top row, which is decoded first and so must hold some
        // picture.
        EXPECT_TRUE(std::any_of(shown.end() - lineBytes, shown.end(),
                                [](std::uint8_t b) { return b != 0; }));
    }
}

}  // namespace
}  // namespace velmora::decoder
