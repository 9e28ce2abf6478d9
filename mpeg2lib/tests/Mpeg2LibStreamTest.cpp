// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "mpeg2lib/Mpeg2LibApi.h"
#include "mpeg2lib/tests/support/SequenceHeaderEdit.h"
#include "mpeg2lib/tests/support/ServedStream.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::mpeg2lib {
namespace {

using testing::ServedStream;
using velmora::testing::ReadFile;

// Opens in-memory streams through the decoder library's entry points and checks what the library
// reports, which bytes it asks for and when it hands out a picture. The library works on one
// current stream without a handle: every call after an open speaks of the stream opened last, so
// each test opens its own before it asks anything. A ServedStream supplies the bytes and records
// the requests, and it has to live as long as the library may still read from it. The small
// helpers wrap the open call and the three report calls, and the stills come from the shared test
// lists.
constexpr int kBuffered = -1;
constexpr double kTimeStampTicksPerSecond = 90'000.0;

// Hands over the stream's number as the user value, by which the read callback finds the instance
// again. Nonzero means the stream was opened.
int Open(const ServedStream& stream) {
    return OpenMPEG2Stream(&ServedStream::Read, kBuffered, stream.size(), stream.user());
}

VideoFrameInfo FrameInfo() {
    VideoFrameInfo info;
    // The fill makes a field the library leaves unwritten stand out: a 32-bit one would read
    // 0xABABABAB. A zero seen by a test was therefore written by the library, which the tests of
    // refused and closed streams rely on.
    std::memset(&info, 0xAB, sizeof info);
    GetMPEG2FrameInfo(&info);
    return info;
}

SequenceHeaderInfo SequenceHeader() {
    SequenceHeaderInfo header;
    std::memset(&header, 0xAB, sizeof header);
    GetMPEG2SequenceHeader(&header);
    return header;
}

VideoInfo FileInfo() {
    VideoInfo info;
    std::memset(&info, 0xAB, sizeof info);
    GetMPEG2FileInfo(&info);
    return info;
}

std::vector<testing::TestStill> AllStills() {
    std::vector<testing::TestStill> stills = testing::SampleStills();
    // The temporary list lives until the loop ends, so its elements can be moved out of it.
    for (testing::TestStill& still : testing::SmallStills()) stills.push_back(std::move(still));
    return stills;
}

// The first sample still, 720 x 576 at 25 frames a second. The tests that edit one header value
// count on the others staying as encoded.
std::vector<std::uint8_t> BootLogo() {
    return ReadFile(testing::SampleStills()[0].stream);
}

TEST(Mpeg2LibOpen, ReportsTheSizeAndFrameRateOfEveryStill) {
    for (const testing::TestStill& still : AllStills()) {
        SCOPED_TRACE(still.name);
        const ServedStream stream(ReadFile(still.stream));
        ASSERT_NE(Open(stream), 0);
        const VideoFrameInfo frame = FrameInfo();
        EXPECT_EQ(frame.Width, still.width);
        EXPECT_EQ(frame.Height, still.height);
        EXPECT_DOUBLE_EQ(frame.FrameRate, still.frameRate);
        EXPECT_DOUBLE_EQ(frame.AspectRatio, 1.0);  // the encoder is told square pixels
        const VideoInfo file = FileInfo();
        EXPECT_EQ(file.StreamSize, stream.size());
        // Opening alone must not count as showing a picture: time and frame count stay at zero
        // until the first frame is fetched.
        EXPECT_EQ(file.CurrentTime, 0);
        EXPECT_EQ(file.FramesDecoded, 0u);
    }
}

TEST(Mpeg2LibOpen, TakesTheAspectRatioFromTheSequenceHeader) {
    struct Case {
        std::uint8_t code;
        double aspectRatio;
    };
    // Codes without a ratio, here 0, 5 and 15, must still open and report 0.0.
    constexpr Case kCases[] = {
        {0, 0.0}, {1, 1.0}, {2, 4.0 / 3.0}, {3, 16.0 / 9.0}, {4, 2.21}, {5, 0.0}, {15, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const ServedStream stream(testing::WithAspectCode(BootLogo(), c.code));
        ASSERT_NE(Open(stream), 0);
        EXPECT_DOUBLE_EQ(FrameInfo().AspectRatio, c.aspectRatio);
    }
}

TEST(Mpeg2LibOpen, TakesTheFrameRateFromTheSequenceHeader) {
    struct Case {
        std::uint8_t code;
        double frameRate;
    };
    constexpr Case kCases[] = {
        {0, 0.0},
        {1, 24000.0 / 1001.0},
        {2, 24.0},
        {3, 25.0},
        {4, 30000.0 / 1001.0},
        {8, 60.0},
        {14, 0.0},
        {15, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const ServedStream stream(testing::WithFrameRateCode(BootLogo(), c.code));
        ASSERT_NE(Open(stream), 0);
        EXPECT_NEAR(FrameInfo().FrameRate, c.frameRate, 1e-9);
        // The raw code is reported even where it stands for no rate: code 14 gives a rate of 0.0
        // but a FrameRateCode of 14.
        EXPECT_EQ(SequenceHeader().FrameRateCode, c.code);
    }
}

TEST(Mpeg2LibOpen, TakesPicturesUpToTheSizeOfTheLargestLogo) {
    struct Case {
        unsigned width;
        unsigned height;
        bool opens;
    };
    // The limit is tried on each side by itself: 2048 passes as width and as height, 2049 fails as
    // either. 4095 is the most that twelve bits hold.
    constexpr Case kCases[] = {
        {2048, 576, true},  {720, 2048, true},   {2049, 576, false},
        {720, 2049, false}, {4095, 4095, false}, {0, 576, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ServedStream stream(testing::WithPictureSize(BootLogo(), c.width, c.height));
        ASSERT_EQ(Open(stream) != 0, c.opens);
        if (c.opens) {
            EXPECT_EQ(FrameInfo().Width, static_cast<std::int32_t>(c.width));
            EXPECT_EQ(FrameInfo().Height, static_cast<std::int32_t>(c.height));
        }
        // A picture too large is refused, and its header tells why; libmpeg2 takes up no
        // header of a picture without width.
        const SequenceHeaderInfo header = SequenceHeader();
        // So 2049 x 576 reads back as 2049, 576 and code 3 although the open failed, while 0 x 576
        // reads back as three zeros.
        EXPECT_EQ(header.Width, static_cast<std::int32_t>(c.width > 0 ? c.width : 0));
        EXPECT_EQ(header.Height, static_cast<std::int32_t>(c.width > 0 ? c.height : 0));
        EXPECT_EQ(header.FrameRateCode, c.width > 0 ? 3 : 0);  // the still's 25 frames
    }
}

TEST(Mpeg2LibOpen, RefusesStreamsWithoutAVideoSequence) {
    std::vector<std::uint8_t> noise(20'000);
    // A fixed seed gives the same noise on every run.
    std::uint32_t seed = 7;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period.
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    const std::string text = "not a video stream at all";
    std::vector<std::uint8_t> headerCut = BootLogo();
    headerCut.resize(6);  // the start code and part of the picture size
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"noise", noise},
        {"text", {text.begin(), text.end()}},
        {"sequence header cut short", headerCut},
        {"a single zero byte", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServedStream stream(c.bytes);
        EXPECT_EQ(Open(stream), 0);
        // A refused stream must leave zeroed reports and no picture, not the values of an earlier
        // stream.
        EXPECT_EQ(FrameInfo().Width, 0);
        EXPECT_EQ(SequenceHeader().Width, 0);
        EXPECT_EQ(FileInfo().StreamSize, 0);
        EXPECT_EQ(GetMPEG2Frame(), nullptr);
    }

    // A missing callback and a size of zero or less are refused before anything is read, which the
    // empty request list shows.
    const ServedStream still(BootLogo());
    EXPECT_EQ(OpenMPEG2Stream(nullptr, kBuffered, still.size(), still.user()), 0);
    EXPECT_EQ(OpenMPEG2Stream(&ServedStream::Read, kBuffered, 0, still.user()), 0);
    EXPECT_EQ(OpenMPEG2Stream(&ServedStream::Read, kBuffered, -1, still.user()), 0);
    EXPECT_TRUE(still.requests().empty());
}

TEST(Mpeg2LibOpen, ReplacesTheStreamOpenBefore) {
    const testing::TestStill small = testing::SmallStills()[0];
    const ServedStream logo(BootLogo());
    const ServedStream other(ReadFile(small.stream));
    ASSERT_NE(Open(logo), 0);
    ASSERT_NE(Open(other), 0);
    EXPECT_EQ(FrameInfo().Width, small.width);
    EXPECT_EQ(FileInfo().StreamSize, other.size());
    // Counted after the second open, so that only reads made while fetching the frame could raise
    // it.
    const std::size_t logoRequests = logo.requests().size();
    EXPECT_NE(GetMPEG2Frame(), nullptr);
    EXPECT_EQ(logo.requests().size(), logoRequests);  // the first stream is no longer read

    // A stream that cannot be opened replaces it as well: nothing is left open.
    const ServedStream empty(std::vector<std::uint8_t>(100, 0));
    // A hundred zero bytes hold no start code, so this open fails. Had the stream before it stayed
    // open, the seek and the fetch below would bring its picture back.
    ASSERT_EQ(Open(empty), 0);
    MPEG2Seek(0);
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
}

TEST(Mpeg2LibOpen, ReadsOnlyInsideTheStream) {
    // The still followed by the rest of its logo window, as a logo is cut from a firmware.
    std::vector<std::uint8_t> window = BootLogo();
    window.resize(32'628);
    const ServedStream stream(window);
    ASSERT_NE(Open(stream), 0);
    ASSERT_NE(GetMPEG2Frame(), nullptr);
    // Fetching until no picture is left drives the decoder to the end of the stream, where a read
    // past the end would show.
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
    MPEG2Seek(0);
    ASSERT_NE(GetMPEG2Frame(), nullptr);
    ASSERT_FALSE(stream.requests().empty());
    std::int64_t rewinds = 0;
    std::int64_t expected = 0;
    for (const ServedStream::Request& request : stream.requests()) {
        // A request at 0 after others have moved on counts as a rewind. Requests of 0+4096,
        // 4096+4096 and 0+4096 would raise `expected` to 8192, then count one rewind and start
        // again from 0.
        if (request.position == 0 && expected != 0) {
            ++rewinds;
            expected = 0;
        }
        EXPECT_EQ(request.position, expected);  // front to back, no gaps
        EXPECT_GT(request.count, 0u);
        // ServedStream would just deliver fewer bytes for a request that runs over the end, so the
        // overrun has to be caught in the recorded count.
        EXPECT_LE(request.position + request.count, stream.size());
        expected = request.position + request.count;
    }
    EXPECT_EQ(rewinds, 1);  // the seek
    EXPECT_LE(FileInfo().BytesRead, stream.size());
}

TEST(Mpeg2LibSeek, ZeroMakesTheNextFrameTheFirstPictureAgain) {
    const testing::TestStill still = testing::SampleStills()[1];
    const ServedStream stream(ReadFile(still.stream));
    ASSERT_NE(Open(stream), 0);
    const std::size_t frameBytes = static_cast<std::size_t>(still.width) * still.height * 3;
    // At 25 frames a second this is 90000 / 25 = 3600 ticks.
    const auto frameDuration =
        static_cast<std::int32_t>(kTimeStampTicksPerSecond / still.frameRate);

    const std::uint8_t* first = GetMPEG2Frame();
    ASSERT_NE(first, nullptr);
    // Copied because the frame memory belongs to the library and the comparison comes only after
    // further calls to it.
    const std::vector<std::uint8_t> firstPicture(first, first + frameBytes);
    EXPECT_EQ(FileInfo().CurrentTime, frameDuration);
    EXPECT_EQ(FileInfo().FramesDecoded, 1u);
    // The still holds one picture, so the second fetch finds none.
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
    EXPECT_EQ(FileInfo().CurrentTime, frameDuration);  // no picture, no time

    MPEG2Seek(0);
    EXPECT_EQ(FileInfo().CurrentTime, 0);
    const std::uint8_t* again = GetMPEG2Frame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(again, again + frameBytes), firstPicture);

    // Other positions are not offered: the stream stays where it is.
    MPEG2Seek(frameDuration);
    // A rewind would show here as a time of 0 and a further picture. Instead the time stays at
    // 3600 and the stream at its end.
    EXPECT_EQ(FileInfo().CurrentTime, frameDuration);
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
}

TEST(Mpeg2LibEntryPoints, TheOnesTheProgramNeverCallsChangeNothing) {
    const testing::TestStill still = testing::SampleStills()[0];
    const ServedStream stream(ReadFile(still.stream));
    ASSERT_NE(Open(stream), 0);
    EXPECT_EQ(OpenMPEG2File("/dev/null", 0, 0), 0);
    EXPECT_EQ(OpenMPEG2Disk(0, 0, 0), 0);
    EXPECT_EQ(WriteDataToFile("/dev/null", 100), 0);
    // A skip that took effect would use up the still's only picture, and the fetch below would
    // return null.
    SkipMPEG2Frames(1);
    SetRGBScaleFlag(1);
    EXPECT_EQ(FrameInfo().Width, still.width);
    EXPECT_NE(GetMPEG2Frame(), nullptr);

    CloseMPEG2File();
    EXPECT_EQ(FrameInfo().Width, 0);
    EXPECT_EQ(SequenceHeader().Width, 0);
    // After the close a seek to the start must not bring the stream back.
    MPEG2Seek(0);
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
}

}  // namespace
}  // namespace velmora::mpeg2lib
