// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "mpeg2lib/Mpeg2LibApi.h"
#include "mpeg2lib/tests/support/Libmpeg2Picture.h"
#include "mpeg2lib/tests/support/ServedStream.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::mpeg2lib {
namespace {

using testing::ServedStream;
using velmora::testing::ReadFile;

constexpr int kBuffered = -1;
const std::vector<std::uint8_t> kSequenceEndCode{0x00, 0x00, 0x01, 0xB7};

std::vector<testing::TestStill> AllStills() {
    std::vector<testing::TestStill> stills = testing::SampleStills();
    for (testing::TestStill& still : testing::SmallStills()) stills.push_back(std::move(still));
    return stills;
}

// The still's bytes up to its end code, then `tail`.
std::vector<std::uint8_t> BeforeEndCode(std::vector<std::uint8_t> still,
                                        const std::vector<std::uint8_t>& tail) {
    still.resize(still.size() - kSequenceEndCode.size());
    still.insert(still.end(), tail.begin(), tail.end());
    return still;
}

std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> first,
                                 const std::vector<std::uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A logo window ends wherever its fixed size says, in the middle of the end code or after
// it in the zero bytes that pad the window: each way the picture is the one libmpeg2 shows
// for the whole still, whole and once. (A still cut in its end code's last byte ends in
// 00 00 01, which a whole end code behind it would turn into a picture start code.)
TEST(Mpeg2LibStreamEnd, AStillShowsItsPictureWhereverItsEndCodeStops) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> tail;  // in place of the end code
    };
    const std::vector<std::uint8_t> zeros(1000, 0x00);
    const Case cases[] = {
        {"the whole end code", kSequenceEndCode},
        {"ending in 00 00 01", {0x00, 0x00, 0x01}},
        {"ending in 00 00", {0x00, 0x00}},
        {"ending in 00", {0x00}},
        {"without its end code", {}},
        {"zero bytes instead of its end code", {0x00, 0x00, 0x00}},
        {"zero bytes, then 00 00 01", Joined(zeros, {0x00, 0x00, 0x01})},
        {"one zero byte after its end code", Joined(kSequenceEndCode, {0x00})},
        {"zero bytes after its end code", Joined(kSequenceEndCode, zeros)},
    };
    // Read whole, and a byte and three bytes at a time, so that the stream's last bytes
    // arrive in reads of their own.
    constexpr std::uint32_t kReadSizes[] = {std::numeric_limits<std::uint32_t>::max(), 1, 3};
    for (const testing::TestStill& still : AllStills()) {
        SCOPED_TRACE(still.name);
        const std::vector<std::uint8_t> whole = ReadFile(still.stream);
        ASSERT_TRUE(std::equal(kSequenceEndCode.begin(), kSequenceEndCode.end(), whole.end() - 4));
        const std::vector<std::uint8_t> expected = testing::Libmpeg2Picture(whole);
        ASSERT_EQ(expected.size(), std::size_t(still.width) * still.height * 3);
        for (const Case& c : cases) {
            for (const std::uint32_t readSize : kReadSizes) {
                SCOPED_TRACE(c.name + ", reads of at most " + std::to_string(readSize));
                const ServedStream stream(BeforeEndCode(whole, c.tail), readSize);
                ASSERT_NE(
                    OpenMPEG2Stream(&ServedStream::Read, kBuffered, stream.size(), stream.user()),
                    0);
                const std::uint8_t* frame = GetMPEG2Frame();
                ASSERT_NE(frame, nullptr);
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), frame));
                EXPECT_EQ(GetMPEG2FrameLines(), still.height);
                EXPECT_EQ(GetMPEG2Frame(), nullptr);
            }
        }
    }
}

}  // namespace
}  // namespace velmora::mpeg2lib
