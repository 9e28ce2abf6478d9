// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "generators/samples/EncodedStill.h"

namespace velmora::samples {
namespace {

// Checks which files ReadEncodedStill accepts as a logo still and how it words its refusals. Each
// case is built in memory, written to a temporary file and read back with kLimit as the largest
// size. Accepted files must come back unchanged; refused ones must raise an Error. Changing kLimit
// also means changing the "200" expected in kCases.
constexpr std::uint32_t kLimit = 200;

std::vector<std::uint8_t> still(std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0x5A);
    // The smaller of the two sizes is copied, so still(3) holds a cut-off start code instead of
    // writing past its end.
    std::copy_n(decoder::kSequenceHeaderCode.begin(),
                std::min(size, decoder::kSequenceHeaderCode.size()), bytes.begin());
    return bytes;
}

// Overwrites in place on its own copy, so the size stays the same; at plus the text's length must
// not exceed it.
std::vector<std::uint8_t> withBytes(std::vector<std::uint8_t> bytes, std::size_t at,
                                    std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + at);
    return bytes;
}

struct StillCase {
    std::string_view name;
    std::vector<std::uint8_t> bytes;
    std::string_view refusal;  // empty when the still is accepted
};

// The limit is inclusive: 200 bytes pass and 201 do not. TMPG is refused at 0x60 but accepted one
// byte later, so its position matters, not its mere presence.
const StillCase kCases[] = {
    {"fills its window exactly", still(kLimit), ""},
    {"carries TMPG elsewhere", withBytes(still(kLimit), 0x61, "TMPG"), ""},
    {"one byte over the limit", still(kLimit + 1), "more than the 200"},
    {"no sequence header", withBytes(still(kLimit), 3, "\xB5"), "sequence header"},
    {"shorter than a sequence header", still(3), "sequence header"},
    {"empty", {}, "sequence header"},
    {"TMPG marker the logo view refuses", withBytes(still(kLimit), 0x60, "TMPG"), "TMPG"},
};

TEST(ReadEncodedStill, AcceptsOnlyStillsTheLogoChunkCanCarry) {
    testing::TempDir dir;
    for (const StillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file("still.mpg");
        testing::WriteFile(file, c.bytes);
        if (c.refusal.empty()) {
            EXPECT_EQ(ReadEncodedStill(file, kLimit), c.bytes);
            continue;
        }
        try {
            ReadEncodedStill(file, kLimit);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            // The message must name the file as well as the reason.
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
}

TEST(ReadEncodedStill, MissingFileIsReportedWithItsNameAndReason) {
    testing::TempDir dir;
    const std::string file = dir.file("missing.mpg");
    try {
        ReadEncodedStill(file, kLimit);
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read " + file + ": No such file or directory");
    }
}

}  // namespace
}  // namespace velmora::samples
