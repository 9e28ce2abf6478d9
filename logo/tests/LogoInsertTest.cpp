// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/tests/support/ChunkFixture.h"
#include "logo/LogoInsert.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

using decoder::Logo;
using decoder::LogoTargetOf;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// An MPEG-2 still of the given size: a sequence header, then filler.
std::vector<std::uint8_t> Picture(std::size_t size) {
    // The size must be at least that of kSequenceHeaderCode, since the copy below writes the whole
    // code without looking at the vector's length.
    std::vector<std::uint8_t> bytes(size, 0x5A);
    std::copy(decoder::kSequenceHeaderCode.begin(), decoder::kSequenceHeaderCode.end(),
              bytes.begin());
    return bytes;
}

using LogoInsertTest = scratch::ScratchTest;

// Everything a receiver checks: the Length and CRC of the chunk, the picture behind the
// header, zero bytes up to the window's end, and not one other byte changed.
TEST_F(LogoInsertTest, WritesThePictureLengthAndCrcAndNothingElse) {
    struct Case {
        std::string family;
        Logo logo;
        std::string still;
    };
    // The trailing slash lets the file name be appended as plain text further down.
    const std::string stills = std::filesystem::path(SamplePath("delta")).parent_path() / "stills/";
    const Case cases[] = {{"delta", Logo::Boot, "radiologo.mpg"},
                          {"delta", Logo::Radio, "bootlogo.mpg"},
                          {"alpha", Logo::RadioBackground, "bootlogo.mpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.still);
        const decoder::LogoTarget& target = LogoTargetOf(c.logo);
        const std::string file = temp_.file(c.family + ".bin");
        const std::vector<std::uint8_t> old = ReadFile(SamplePath(c.family));
        WriteFile(file, old);
        const std::vector<std::uint8_t> picture = ReadFile(stills + c.still);
        // The same file is passed at both ends, so the logo is replaced in place and the old bytes
        // must be kept in memory for comparison.
        InsertLogo(scratch::Scratch::FromEnvironment(), file, target, picture,
                   LogoInsertionOf(c.logo).stagingFile, file);

        const std::vector<std::uint8_t> now = ReadFile(file);
        // Stops the test on a mismatch, because the loop below indexes both vectors by the same
        // position.
        ASSERT_EQ(now.size(), old.size());
        const std::size_t chunk = target.chunkOffset;
        const std::size_t window = target.payloadPosition;
        // Length counts the 112 bytes from chunk + 16 up to chunk + 128 as well as the picture:
        // one of 1000 bytes gives 1112.
        EXPECT_EQ(ReadBigEndian(now, chunk + 6, 2), 112 + picture.size());
        EXPECT_EQ(ReadBigEndian(now, chunk + 4, 2), ReadBigEndian(old, chunk + 4, 2));
        // Rebuilds the bytes under the CRC: those 112 bytes from the old file, then the picture.
        // The zeros that fill up the window are left out, as they are from Length.
        std::vector<std::uint8_t> staging(old.begin() + chunk + 16, old.begin() + chunk + 128);
        staging.insert(staging.end(), picture.begin(), picture.end());
        EXPECT_EQ(ReadBigEndian(now, chunk + 12), firmware::CrcOf(staging));
        for (std::size_t i = 0; i < now.size(); ++i) {
            // True for the bytes allowed to change in the header: chunk + 6 and + 7 (Length) and
            // chunk + 12 to + 15 (CRC). Bytes + 4 and + 5 take the first branch and give false, so
            // they are compared with the old file like the rest.
            const bool header = i >= chunk + 4 && i < chunk + 8 ? i >= chunk + 6
                                                                : i >= chunk + 12 && i < chunk + 16;
            const bool inWindow = i >= window && i < window + target.sizeLimit;
            if (inWindow) {
                const std::size_t at = i - window;
                // Past the picture's end the window must read zero, so nothing of a longer old
                // picture stays behind.
                ASSERT_EQ(now[i], at < picture.size() ? picture[at] : 0) << "window byte " << at;
            } else if (!header) {
                ASSERT_EQ(now[i], old[i]) << "byte " << i;
            }
        }
        const firmware::Image image = firmware::fixture::ImageOf(now);
        // Walks all chunks of the image, so a write that spoiled a neighbour would show as well.
        for (const firmware::ChunkEntry& entry : firmware::ChunkChain(image)) {
            EXPECT_TRUE(entry.crcOk) << entry.offset;
        }
        const std::string line = decoder::LogoVersionLine(image, target);
        // The expected line is the old one up to and including "CRC = ", then the new CRC, then
        // the new line's own text from "  Date = " on. The place to cut is found in the new line
        // and used on the old, so the text before it must have the same length in both.
        EXPECT_EQ(line, decoder::LogoVersionLine(firmware::fixture::ImageOf(old), target)
                                .substr(0, line.find("CRC = ") + 6) +
                            firmware::CrcHex(firmware::CrcOf(staging)) +
                            line.substr(line.find("  Date = ")));
        // The staging file is for the time of the insertion and has to be gone after it.
        EXPECT_FALSE(std::filesystem::exists(scratchFile(LogoInsertionOf(c.logo).stagingFile)));
    }
}

TEST_F(LogoInsertTest, APictureOfExactlyTheLimitFitsAndOneByteMoreIsRefused) {
    for (const Logo logo : {Logo::Boot, Logo::RadioBackground}) {
        const decoder::LogoTarget& target = LogoTargetOf(logo);
        const std::string family = logo == Logo::Boot ? "delta" : "alpha";
        const std::string file = temp_.file("fw.bin");
        const std::vector<std::uint8_t> old = ReadFile(SamplePath(family));
        WriteFile(file, old);
        // The refusal comes first, while the file still equals old; after the second call there
        // would be nothing simple to compare it with.
        EXPECT_THROW(InsertLogo(scratch::Scratch::FromEnvironment(), file, target,
                                Picture(target.sizeLimit + 1), "123.mpm", file),
                     WrongSizeImage);
        EXPECT_EQ(ReadFile(file), old);
        InsertLogo(scratch::Scratch::FromEnvironment(), file, target, Picture(target.sizeLimit),
                   "123.mpm", file);
        // Even the largest picture must leave a Length that fits the two-byte field.
        EXPECT_EQ(ReadBigEndian(ReadFile(file), target.chunkOffset + 6, 2), 112 + target.sizeLimit);
    }
}

TEST_F(LogoInsertTest, FailuresLeaveTheFileAsItWas) {
    const decoder::LogoTarget& boot = LogoTargetOf(Logo::Boot);
    const std::string file = temp_.file("fw.bin");
    const std::vector<std::uint8_t> old = ReadFile(SamplePath("delta"));
    WriteFile(file, old);
    {
        // The hook answers each step with an error number, or 0 to let it go ahead; here the flush
        // fails with EIO. The inner block ends the fault's life before the insertions further
        // down, which need a working replace.
        const ScopedReplaceFault fault(
            [](ReplaceStep step, std::size_t) { return step == ReplaceStep::Flush ? EIO : 0; });
        EXPECT_THROW(InsertLogo(scratch::Scratch::FromEnvironment(), file, boot, Picture(1000),
                                "123.mpm", file),
                     Error);
    }
    EXPECT_EQ(ReadFile(file), old);

    // A file that ends before the chunk header is refused; one that ends inside the window
    // is lengthened to the window's end.
    WriteFile(file, std::span(old).first(boot.chunkOffset + 100));
    // Cut 100 bytes after the chunk's start, the file lacks the end of the stretch from + 16 to +
    // 128 that the CRC covers.
    EXPECT_THROW(
        InsertLogo(scratch::Scratch::FromEnvironment(), file, boot, Picture(1000), "123.mpm", file),
        Error);
    WriteFile(file, std::span(old).first(boot.payloadPosition + 10));
    InsertLogo(scratch::Scratch::FromEnvironment(), file, boot, Picture(1000), "123.mpm", file);
    // Ten bytes of the window were there and the picture has 1000, yet the file must reach the
    // window's full sizeLimit.
    EXPECT_EQ(ReadFile(file).size(), boot.payloadPosition + boot.sizeLimit);
}

TEST_F(LogoInsertTest, AFailedEncodingIsToldApart) {
    struct Case {
        std::string name;
        int exit;
        std::optional<std::vector<std::uint8_t>> output;
        std::string told;  // empty: accepted
    };
    const std::string placeholder(kEncoderPlaceholder);
    // Each refused case has one thing wrong: the failing exit status, for one, comes with a good
    // still, so the status alone must be enough to refuse it. All the outputs stay below the limit
    // of 1000, which keeps the size check out of it.
    const Case cases[] = {
        {"a good still", 0, Picture(500), ""},
        {"a non-zero exit status", 1, Picture(500), "exit status 1"},
        {"no output", 0, std::nullopt, "wrote no"},
        {"the untouched placeholder", 0,
         std::vector<std::uint8_t>(placeholder.begin(), placeholder.end()), "holds no picture"},
        {"an empty file", 0, std::vector<std::uint8_t>{}, "holds no picture"},
        {"no sequence header", 0, std::vector<std::uint8_t>(500, 0x47), "begins with 47 47 47 47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = temp_.file("061.mpg");
        // Clears the output of the case before; where output is nullopt nothing is written, and
        // the file is really absent.
        std::filesystem::remove(out);
        if (c.output) WriteFile(out, *c.output);
        try {
            EXPECT_EQ(AcceptedEncoding(out, c.exit, 1000), *c.output);
            // Reached when nothing was thrown, so a case that expected a message fails here; the
            // catch block makes the opposite check for the good still.
            EXPECT_EQ(c.told, "");
        } catch (const Error& e) {
            EXPECT_NE(c.told, "");
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
        }
    }
}

// A runaway encoder's output of gigabytes (sparse here) is refused from its size, without
// being read into memory.
TEST_F(LogoInsertTest, AnOutputAboveTheLimitIsToldFromItsSize) {
    const std::string out = temp_.file("061.mpg");
    WriteFile(out, Picture(500));
    // The shift is done in off_t because 4 << 30 does not fit a 32-bit int.
    constexpr off_t kFourGiB = off_t{4} << 30;
    // Lengthening by truncate keeps the 500 bytes of a good still at the front, so the size is all
    // there is to object to.
    ASSERT_EQ(::truncate(out.c_str(), kFourGiB), 0);
    try {
        AcceptedEncoding(out, 0, 32'000);
        ADD_FAILURE() << "the output was taken";
    } catch (const WrongSizeImage& e) {
        // The full 4294967296 must come through; a count held in 32 bits would have wrapped to 0
        // and looked small.
        EXPECT_EQ(e.size, static_cast<std::size_t>(kFourGiB));
        EXPECT_EQ(e.limit, 32'000u);
    }
    // One byte over the limit is over it too; the limit itself is taken.
    WriteFile(out, Picture(1001));
    EXPECT_THROW(AcceptedEncoding(out, 0, 1000), WrongSizeImage);
    WriteFile(out, Picture(1000));
    EXPECT_EQ(AcceptedEncoding(out, 0, 1000).size(), 1000u);
}

}  // namespace
}  // namespace velmora::logo
