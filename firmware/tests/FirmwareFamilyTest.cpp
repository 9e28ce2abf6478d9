// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::firmware {
namespace {

using testing::ReadFile;
using testing::SamplePath;
using testing::WriteFile;

// Bytes written over a sample before Sw looks at it.
struct Patch {
    // Offset from the start of the file. The patch must end inside the sample, because it is
    // copied over existing bytes and does not make the file longer.
    std::uint32_t at;
    std::string bytes;
};

struct FamilyCase {
    std::string name;
    std::string sample;
    std::vector<Patch> patches;
    std::vector<std::string> messages;  // the family messages before the listing
    // False when the file must yield no chunk lines at all, whatever family messages came first.
    bool listed;
};

const std::string kDelta = "Firmware DELTA (ali_3329C)";
const std::string kBeta = "Firmware BETA (ali_3329C)";

// Families are not exclusive: a delta sample with CODE at 0x10080 gets two messages, in this
// order. Nor does the listing depend on a family being found, as the main code that no rule names
// and the shifted SK both show: no message, yet the chunks are listed. Only the SMT03 case yields
// neither.
const std::vector<FamilyCase> kFamilyCases = {
    {"alpha", "alpha", {}, {"Firmware ALPHA (ali_3329B)"}, true},
    {"beta", "beta", {}, {kBeta}, true},
    {"gamma", "gamma", {}, {"Firmware GAMMA (ali_3329B_dvr_ci)"}, true},
    {"delta", "delta", {}, {kDelta}, true},
    {"epsilon", "epsilon", {}, {"Firmware EPSILON (ali_3329C New)"}, true},
    {"delta that also carries CODE", "delta", {{0x10080, "CODE"}}, {kDelta, kBeta}, true},
    {"a main code no rule names", "delta", {{0x10010, "maincodeZ"}}, {}, true},
    {"SMT03 without a GUI chunk at 0xF0000", "gamma", {{0xF0010, "Xcript"}}, {}, false},
    {"SK one byte off", "delta", {{0x100E9, "SJ"}}, {}, true},
};

// Each call writes to the same name in `dir`, so a returned path is good only until the next case
// is patched.
std::string Patched(const FamilyCase& c, const testing::TempDir& dir) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath(c.sample));
    for (const Patch& patch : c.patches) {
        std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.at);
    }
    const std::string path = dir.file("patched.bin");
    WriteFile(path, bytes);
    return path;
}

TEST(SwMessages, NameTheFamilyThenListTheChunks) {
    const testing::TempDir dir;
    for (const FamilyCase& c : kFamilyCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> shown = SwMessagesOfFile(Patched(c, dir));
        // Guards the range built on the next line, which would run past the end if fewer messages
        // came back.
        ASSERT_GE(shown.size(), c.messages.size());
        EXPECT_EQ(std::vector(shown.begin(), shown.begin() + c.messages.size()), c.messages);
        const std::size_t listed = shown.size() - c.messages.size();
        if (!c.listed) {
            EXPECT_EQ(listed, 0u);
            continue;
        }
        // The checks below read the first and the third chunk line, so three must exist.
        ASSERT_GE(listed, 3u);
        // The prefix is 30 characters long: 8 for the label, 10 for the name, 2 spaces and 10 for
        // the version label. The version itself varies between samples and is left out.
        EXPECT_EQ(shown[c.messages.size()].substr(0, 30), "Block = bootloader  Version = ");
        EXPECT_EQ(shown[c.messages.size() + 2].substr(0, 17), "Block = ScriptGUI");
    }
}

TEST(SwMessages, ListEveryChunkBelow0x1F0000Exactly) {
    // The alpha sample's chain, then the erased flash behind its last chunk, which the
    // listing's walk visits once before it ends.
    const std::string erased(16, '\xFF');
    // In the last line each field shows sixteen 0xFF characters, since erased flash holds no zero
    // byte to end the text earlier.
    const std::vector<std::string> expected = {
        "Firmware ALPHA (ali_3329B)",
        "Block = bootloader  Version = SMT01.08 Date = 2006-9-14",
        "Block = maincodeB  Version = 2.1.4 Date = 2006-9-14",
        "Block = ScriptGUI  Version = 1.0.0 Date = 2006-8-31",
        "Block = radioback  Version = 1.0.0 Date = 2007-07-09",
        "Block = userdb  Version = 1.0.0 Date = 2006-9-14",
        "Block = " + erased + "  Version = " + erased + " Date = " + erased,
    };
    EXPECT_EQ(SwMessagesOfFile(SamplePath("alpha")), expected);

    // A chunk placed at 0x1F0000 is never listed, whatever the file holds.
    Image image;
    // The first chunk points straight at 0x1F0000, so the walk has a link to follow and the second
    // chunk is left out because of its position. The date is not given and shows as empty text.
    fixture::PutChunk(image, 0, 0x200, 0x1F0000, {.Name = "bootloader", .Version = "SMT01"});
    fixture::PutChunk(image, 0x1F0000, 0x200, 0, {.Name = "late"});
    image.ImageLength = kSwImageLength;
    const std::vector<std::string> listing = ChunkListing(image);
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0], "Block = bootloader  Version = SMT01 Date = ");
}

TEST(SwMessages, ShowAllSixteenLettersOfANameWithoutZeroByte) {
    Image image;
    // The name fills its 16-byte field completely, so the listing has to stop at the field's width
    // and not run on into the bytes after it.
    fixture::PutChunk(image, 0, 0x200, 0,
                      {.Name = "ABCDEFGHIJKLMNOP", .Version = "v", .Date = "d"});
    image.ImageLength = 0x100;
    EXPECT_EQ(ChunkListing(image),
              std::vector<std::string>{"Block = ABCDEFGHIJKLMNOP  Version = v Date = d"});
}

TEST(SwMessages, AFileShorterThanTheSignatureIsRefusedWithoutAFamily) {
    const testing::TempDir dir;
    const std::vector<std::uint8_t> alpha = ReadFile(SamplePath("alpha"));
    // One byte below the limit must throw, with the path in the message; the exact size further
    // down must pass. Together they pin the boundary.
    WriteFile(dir.file("short.bin"), std::span(alpha).first(kFirmwareSignatureSize - 1));
    try {
        SwMessagesOfFile(dir.file("short.bin"));
        FAIL() << "a short file was accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("short.bin")), std::string::npos);
    }
    WriteFile(dir.file("exact.bin"), std::span(alpha).first(kFirmwareSignatureSize));
    EXPECT_NO_THROW(SwMessagesOfFile(dir.file("exact.bin")));
}

}  // namespace
}  // namespace velmora::firmware
