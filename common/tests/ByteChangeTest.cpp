// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ByteChange.h"
#include "common/Sha256.h"

namespace velmora {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The test vectors of FIPS 180-4's examples, and a message whose padding takes a second
// block (56 bytes).
TEST(Sha256Test, DigestsTheStandardsExamples) {
    struct Case {
        std::string message;
        std::string_view digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256Hex(Sha256(Bytes(c.message))), c.digest) << c.message.size();
    }
}

// A change holds only the bytes that differ, and turns either content into the other.
TEST(ByteChangeTest, HoldsTheRunsThatDifferAndRebuildsBothContents) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        std::vector<std::size_t> runOffsets;
        std::size_t bytesHeld;  // before and after, of the runs and the tails
    };
    const std::string page(4096, 'x');
    std::string scattered = page;
    scattered[10] = 'a';
    scattered[20] = 'b';  // 9 equal bytes from the first: the same run
    scattered[3000] = 'c';
    const Case cases[] = {
        {"unchanged", page, page, {}, 0},
        {"one byte", page, "y" + page.substr(1), {0}, 2},
        {"scattered", page, scattered, {10, 3000}, 24},
        {"lengthened", "abc", "abXdef", {2}, 5},
        {"shortened", "abcdef", "aXc", {1}, 5},
        {"from nothing", "", "new", {}, 3},
        {"to nothing", "old", "", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteChange change = ChangeBetween(Bytes(c.before), Bytes(c.after));
        std::vector<std::size_t> offsets;
        std::size_t held = change.tailBefore.size() + change.tailAfter.size();
        for (const ByteRun& run : change.runs) {
            offsets.push_back(run.offset);
            held += run.before.size() + run.after.size();
        }
        EXPECT_EQ(offsets, c.runOffsets);
        EXPECT_EQ(held, c.bytesHeld);
        EXPECT_EQ(ContentAfter(Bytes(c.before), change), Bytes(c.after));
        EXPECT_EQ(ContentBefore(Bytes(c.after), change), Bytes(c.before));
        EXPECT_EQ(change.digestBefore, Sha256(Bytes(c.before)));
        EXPECT_EQ(change.digestAfter, Sha256(Bytes(c.after)));
    }
}

}  // namespace
}  // namespace velmora
