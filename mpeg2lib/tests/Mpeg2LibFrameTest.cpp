// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "mpeg2lib/Mpeg2LibApi.h"
#include "mpeg2lib/tests/support/SequenceHeaderEdit.h"
#include "mpeg2lib/tests/support/ServedStream.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::mpeg2lib {
namespace {

using testing::ServedStream;
using velmora::testing::ReadFile;

constexpr int kBuffered = -1;

int Open(const ServedStream& stream) {
    return OpenMPEG2Stream(&ServedStream::Read, kBuffered, stream.size(), stream.user());
}

std::vector<testing::TestStill> AllStills() {
    std::vector<testing::TestStill> stills = testing::SampleStills();
    for (testing::TestStill& still : testing::SmallStills()) stills.push_back(std::move(still));
    return stills;
}

// Fetches frames until the library has none, at most `limit`; how many came.
int FramesUntilNone(int limit) {
    int frames = 0;
    while (frames < limit && GetMPEG2Frame() != nullptr) ++frames;
    return frames;
}

TEST(Mpeg2LibFrame, IsThePictureBottomLineFirstInBlueGreenRed) {
    constexpr testing::FrameLayout kOtherLayouts[] = {{false, false}, {false, true}, {true, false}};
    for (const testing::TestStill& still : AllStills()) {
        SCOPED_TRACE(still.name);
        const testing::RgbPicture picture = testing::ReadPicture(still.picture);
        const ServedStream stream(ReadFile(still.stream));
        ASSERT_NE(Open(stream), 0);
        const std::uint8_t* frame = GetMPEG2Frame();
        ASSERT_NE(frame, nullptr);
        const double difference = testing::MeanFrameDifference(frame, picture);
        EXPECT_LT(difference, testing::kEncodingLoss);
        for (const testing::FrameLayout layout : kOtherLayouts) {
            EXPECT_GT(testing::MeanFrameDifference(frame, picture, layout),
                      2 * testing::kEncodingLoss)
                << "bottom line first " << layout.bottomLineFirst << ", blue first "
                << layout.blueFirst;
        }
        EXPECT_EQ(GetMPEG2Frame(), nullptr);  // a still holds one picture
    }
}

TEST(Mpeg2LibFrame, OnlyTheTwentyFourBitFormatDeliversFrames) {
    const ServedStream stream(ReadFile(testing::SampleStills()[0].stream));
    ASSERT_NE(Open(stream), 0);
    SetMPEG2PixelFormat(kMPEG2PixelFormatBgr24BottomUp + 1);
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
    SetMPEG2PixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    EXPECT_NE(GetMPEG2Frame(), nullptr);
}

TEST(Mpeg2LibFrame, StillsBackToBackComeOutOneByOne) {
    const std::vector<testing::TestStill> stills = testing::SampleStills();
    std::vector<std::uint8_t> both = ReadFile(stills[0].stream);
    const std::vector<std::uint8_t> second = ReadFile(stills[1].stream);
    both.insert(both.end(), second.begin(), second.end());
    const ServedStream stream(both);
    ASSERT_NE(Open(stream), 0);
    const testing::RgbPicture secondPicture = testing::ReadPicture(stills[1].picture);
    ASSERT_NE(GetMPEG2Frame(), nullptr);
    const std::uint8_t* frame = GetMPEG2Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(testing::MeanFrameDifference(frame, secondPicture), testing::kEncodingLoss);
    EXPECT_EQ(GetMPEG2Frame(), nullptr);
    VideoInfo file{};
    GetMPEG2FileInfo(&file);
    EXPECT_EQ(file.FramesDecoded, 2u);
    EXPECT_EQ(file.CurrentTime, static_cast<std::int32_t>(2 * 90'000 / stills[1].frameRate));
}

// Every frame has the size reported at open: a picture of another size ends the stream.
TEST(Mpeg2LibFrame, APictureOfAnotherSizeEndsTheStream) {
    std::vector<std::uint8_t> mixed = ReadFile(testing::SmallStills()[0].stream);
    const std::vector<std::uint8_t> logo = ReadFile(testing::SampleStills()[0].stream);
    mixed.insert(mixed.end(), logo.begin(), logo.end());
    const ServedStream stream(mixed);
    ASSERT_NE(Open(stream), 0);
    EXPECT_EQ(FramesUntilNone(5), 1);
}

std::vector<std::uint8_t> FirstBytes(std::vector<std::uint8_t> bytes, std::size_t count) {
    bytes.resize(std::min(bytes.size(), count));
    return bytes;
}

std::uint32_t NextRandom(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Random bytes over the still, its sequence header spared so that decoding gets under way.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes, std::uint32_t seed) {
    for (std::size_t at = 16; at < bytes.size(); at += 1 + NextRandom(seed) % 97) {
        bytes[at] = static_cast<std::uint8_t>(NextRandom(seed));
    }
    return bytes;
}

// Start codes of any kind (slices of rows the picture does not have, headers, extensions)
// written over the still at random places.
std::vector<std::uint8_t> WithStrayStartCodes(std::vector<std::uint8_t> bytes, std::uint32_t seed) {
    for (int code = 0; code < 4; ++code) {
        const std::size_t at = 4 + NextRandom(seed) % (bytes.size() - 8);
        const std::uint8_t stray[] = {0, 0, 1, static_cast<std::uint8_t>(NextRandom(seed))};
        std::copy(std::begin(stray), std::end(stray),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return bytes;
}

TEST(Mpeg2LibFrame, DamagedStreamsEndWithoutFault) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const testing::TestStill& still : AllStills()) {
        const std::vector<std::uint8_t> intact = ReadFile(still.stream);
        cases.push_back({still.name + " sequence header only", FirstBytes(intact, 12)});
        cases.push_back({still.name + " cut in half", FirstBytes(intact, intact.size() / 2)});
        cases.push_back(
            {still.name + " without its end code", FirstBytes(intact, intact.size() - 4)});
        cases.push_back({still.name + " zero frame rate", testing::WithFrameRateCode(intact, 0)});
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            cases.push_back(
                {still.name + " scrambled " + std::to_string(seed), Scrambled(intact, seed)});
            cases.push_back({still.name + " stray start codes " + std::to_string(seed),
                             WithStrayStartCodes(intact, seed)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServedStream stream(c.bytes);
        if (Open(stream) == 0) continue;
        VideoFrameInfo frame{};
        GetMPEG2FrameInfo(&frame);
        EXPECT_GT(frame.Width, 0);
        EXPECT_GT(frame.Height, 0);
        // Whatever pictures are left come out, then the stream ends, also after a seek.
        constexpr int kEndless = 100;
        EXPECT_LT(FramesUntilNone(kEndless), kEndless);
        EXPECT_EQ(GetMPEG2Frame(), nullptr);
        MPEG2Seek(0);
        EXPECT_LT(FramesUntilNone(kEndless), kEndless);
        VideoInfo file{};
        GetMPEG2FileInfo(&file);
        EXPECT_LE(file.BytesRead, stream.size());
    }
}

// Where the slice of the given row of macroblocks (from 0) starts: its start code is
// 00 00 01 followed by the row plus one. The end of the bytes when there is none.
std::size_t SliceStart(const std::vector<std::uint8_t>& bytes, unsigned row) {
    const std::uint8_t code[] = {0, 0, 1, static_cast<std::uint8_t>(row + 1)};
    return static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), std::begin(code), std::end(code)) - bytes.begin());
}

constexpr int kMacroblockLines = 16;

// The bytes of the first frame the library delivers for the stream, none when it opens the
// stream but delivers no frame.
std::vector<std::uint8_t> FirstFrameOf(const std::vector<std::uint8_t>& bytes) {
    const ServedStream stream(bytes);
    EXPECT_NE(Open(stream), 0);
    VideoFrameInfo info{};
    GetMPEG2FrameInfo(&info);
    const std::uint8_t* frame = GetMPEG2Frame();
    if (frame == nullptr) return {};
    return {frame, frame + static_cast<std::size_t>(info.Width) * info.Height * 3};
}

// The same after every frame of the stream has been fetched and it was rewound.
std::vector<std::uint8_t> FirstFrameAfterRewind(const std::vector<std::uint8_t>& bytes) {
    const ServedStream stream(bytes);
    EXPECT_NE(Open(stream), 0);
    VideoFrameInfo info{};
    GetMPEG2FrameInfo(&info);
    FramesUntilNone(100);
    MPEG2Seek(0);
    const std::uint8_t* frame = GetMPEG2Frame();
    if (frame == nullptr) return {};
    return {frame, frame + static_cast<std::size_t>(info.Width) * info.Height * 3};
}

// A still whose slices stop at some row of macroblocks comes out with the rows above as
// encoded and every line below black, also when the library decoded the whole still just
// before and its memory still holds that picture.
TEST(Mpeg2LibFrame, APictureCutShortShowsTheRowsDecodedAndBlackBelow) {
    struct Case {
        testing::TestStill still;
        unsigned rows;  // rows of macroblocks kept
    };
    const std::vector<testing::TestStill> samples = testing::SampleStills();
    const std::vector<testing::TestStill> small = testing::SmallStills();
    const Case cases[] = {{samples[0], 18}, {samples[1], 1}, {small[0], 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.still.name + " cut after " + std::to_string(c.rows) + " rows");
        const std::vector<std::uint8_t> intact = ReadFile(c.still.stream);
        ASSERT_FALSE(FirstFrameOf(intact).empty());
        const std::vector<std::uint8_t> frame =
            FirstFrameOf(FirstBytes(intact, SliceStart(intact, c.rows)));
        const auto rowBytes = static_cast<std::size_t>(c.still.width) * 3;
        ASSERT_EQ(frame.size(), rowBytes * static_cast<std::size_t>(c.still.height));

        // The frame runs bottom line first: the lines decoded are its last ones.
        const int decodedLines = static_cast<int>(c.rows) * kMacroblockLines;
        const int blackLines = c.still.height - decodedLines;
        testing::RgbPicture top = testing::ReadPicture(c.still.picture);
        top.height = decodedLines;
        top.rgb.resize(rowBytes * static_cast<std::size_t>(decodedLines));
        EXPECT_LT(testing::MeanFrameDifference(
                      frame.data() + rowBytes * static_cast<std::size_t>(blackLines), top),
                  testing::kEncodingLoss);
        const auto black = frame.begin() + static_cast<std::ptrdiff_t>(
                                               rowBytes * static_cast<std::size_t>(blackLines));
        EXPECT_TRUE(std::all_of(frame.begin(), black, [](std::uint8_t b) { return b == 0; }));
    }
}

// Cut before a single row of macroblocks is complete, a still has nothing to show: the
// library delivers no frame rather than an all-black one.
TEST(Mpeg2LibFrame, AStillOfWhichNothingDecodesGivesNoFrame) {
    struct Case {
        testing::TestStill still;
        std::size_t bytesKept;  // 0: up to the first slice
    };
    const testing::TestStill logo = testing::SampleStills()[0];
    const Case cases[] = {{logo, 300}, {logo, 0}, {testing::SmallStills()[0], 0}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> intact = ReadFile(c.still.stream);
        const std::size_t kept = c.bytesKept != 0 ? c.bytesKept : SliceStart(intact, 0);
        SCOPED_TRACE(c.still.name + ", first " + std::to_string(kept) + " bytes");
        const ServedStream stream(FirstBytes(intact, kept));
        ASSERT_NE(Open(stream), 0);
        EXPECT_EQ(GetMPEG2Frame(), nullptr);
        VideoInfo file{};
        GetMPEG2FileInfo(&file);
        EXPECT_EQ(file.FramesDecoded, 0u);
    }
}

// The same damaged bytes give the same frame every time: when opened again after another
// picture was decoded (whose pixels a reused buffer would still hold), and when rewound.
TEST(Mpeg2LibFrame, DamagedStreamsGiveTheSameFrameEveryTime) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const testing::TestStill& still : AllStills()) {
        const std::vector<std::uint8_t> intact = ReadFile(still.stream);
        cases.push_back({still.name + " first 300 bytes", FirstBytes(intact, 300)});
        cases.push_back({still.name + " cut in half", FirstBytes(intact, intact.size() / 2)});
        if (const std::size_t second = SliceStart(intact, 1); second < intact.size()) {
            std::vector<std::uint8_t> overwritten = intact;
            // Up to the sequence end code.
            std::fill(overwritten.begin() + static_cast<std::ptrdiff_t>(second),
                      overwritten.end() - 4, 0xFF);
            cases.push_back({still.name + " slices from row 1 on overwritten", overwritten});
        }
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            cases.push_back(
                {still.name + " scrambled " + std::to_string(seed), Scrambled(intact, seed)});
            cases.push_back({still.name + " stray start codes " + std::to_string(seed),
                             WithStrayStartCodes(intact, seed)});
        }
    }
    const std::vector<std::uint8_t> other = ReadFile(testing::SampleStills()[2].stream);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const ServedStream stream(c.bytes); Open(stream) == 0) continue;  // no picture size
        const std::vector<std::uint8_t> first = FirstFrameOf(c.bytes);
        ASSERT_FALSE(FirstFrameOf(other).empty());
        EXPECT_TRUE(FirstFrameOf(c.bytes) == first);
        EXPECT_TRUE(FirstFrameAfterRewind(c.bytes) == first);
    }
}

}  // namespace
}  // namespace velmora::mpeg2lib
