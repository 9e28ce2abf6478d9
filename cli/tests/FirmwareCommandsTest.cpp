// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::cli {
namespace {

using firmware::Image;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// Writes the first ImageLength bytes of an image as a file.
std::string WriteImage(const TempDir& dir, const std::string& name, const Image& image) {
    // Only the first ImageLength bytes reach the file, so a test shapes the file by setting
    // ImageLength before this call; bytes the buffer holds beyond it are dropped. ImageLength must
    // not exceed the buffer, since first() does not check the count for the caller.
    WriteFile(dir.file(name), std::span(image.ImageBuffer).first(image.ImageLength));
    return dir.file(name);
}

// The digits "123456789" are the customary check input for CRC algorithms, and 0376E6E7 is the
// published answer of CRC-32/MPEG-2. That variant starts at FFFFFFFF and applies no final XOR, so
// an empty file yields the starting value itself.
TEST(CliCrc, PrintsTheCrcOfTheWholeFile) {
    TempDir dir;
    WriteFile(dir.file("check.bin"), "123456789");
    WriteFile(dir.file("empty.bin"), "");
    const Image image = firmware::fixture::ThreeChunks();
    const std::string fw = WriteImage(dir, "fw.bin", image);
    struct Case {
        std::string file;
        std::string out;
    };
    // The third case holds only while the fixture's ImageLength is 0x4000: the command reads what
    // WriteImage wrote, while the expected value is computed over the first 0x4000 bytes of the
    // buffer.
    const Case cases[] = {
        {dir.file("check.bin"), "0376E6E7\n"},
        {dir.file("empty.bin"), "FFFFFFFF\n"},
        {fw, firmware::CrcHex(firmware::CrcOf(std::span(image.ImageBuffer).first(0x4000))) + "\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = Cli({"crc", c.file});
        EXPECT_EQ(result.exit, 0);
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(CliCheck, AcceptsAFirmwareImageAndRejectsAnythingElse) {
    TempDir dir;
    Image image = firmware::fixture::ThreeChunks();
    // Nine bytes are copied, without the terminator. A name sits 0x10 into its chunk header, so
    // this is where a chunk at 0x10000 would carry its name.
    std::memcpy(image.ImageBuffer.data() + 0x10010, "maincodeC", 9);
    // The length has to grow before the image is written, or the file would end ahead of the text
    // just placed at 0x10010.
    image.ImageLength = 0x20000;
    const std::string valid = WriteImage(dir, "valid.bin", image);
    WriteFile(dir.file("text.bin"), "just some text");

    const CliResult accepted = Cli({"check", valid});
    EXPECT_EQ(accepted.exit, 0);
    EXPECT_EQ(accepted.out, "accepted\n");
    // A rejection is an answer, not trouble: the word goes to standard output and the status is 1,
    // where an unreadable file gives 2.
    const CliResult rejected = Cli({"check", dir.file("text.bin")});
    EXPECT_EQ(rejected.exit, 1);
    EXPECT_EQ(rejected.out, "rejected\n");
}

TEST(CliFiles, MissingOrOversizedFileIsNamedOnStderrWithExitTwo) {
    TempDir dir;
    // One byte over the capacity, 2097153 bytes, is the smallest file that has to be refused.
    WriteFile(dir.file("big.bin"), std::string(firmware::ImageCapacity + 1, 'x'));
    for (const char* command : {"crc", "check", "chunks", "verify"}) {
        for (const auto& [file, reason] :
             {std::pair{dir.file("missing.bin"), "No such file or directory"},
              std::pair{dir.file("big.bin"), "larger than 2097152 bytes"}}) {
            SCOPED_TRACE(std::string(command) + " " + file);
            const CliResult result = Cli({command, file});
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_TRUE(Contains(result.err, file)) << result.err;
            EXPECT_TRUE(Contains(result.err, reason)) << result.err;
        }
    }
}

TEST(CliChunks, JsonHasExactlyTheKeysAndEscapedTexts) {
    TempDir dir;
    // The name copied in below is split into two literals because a hex escape takes every hex
    // digit that follows: written in one piece, \xFF would swallow the "db" after it.
    Image image = firmware::fixture::ThreeChunks();
    // A name of 16 bytes with a quote and a 0xFF byte, and a broken CRC in the last chunk.
    std::memcpy(image.ImageBuffer.data() + 0x3010,
                "us\"er\xFF"
                "dbABCDEFGH",
                16);
    const std::string fw = WriteImage(dir, "fw.bin", image);

    const CliResult result = Cli({"chunks", fw, "--json"});
    ASSERT_EQ(result.exit, 0) << result.err;
    // Takes the CRC stored 12 bytes into the header at the given offset and prints it in decimal,
    // as JSON has no hex numbers. For the last chunk this is the stored value that no longer
    // matches, not a recomputed one.
    const auto crc = [&](std::uint32_t at) {
        return std::to_string(firmware::ReadBE32(image, at + 12));
    };
    // "next" counts from the chunk's own start: 4096 + 8192 = 12288 is where the third chunk lies,
    // and 0 marks the last one.
    const std::string expected =
        "[\n"
        "  {\"offset\": 0, \"id\": 1, \"length\": 612, \"next\": 4096, \"crc\": " +
        crc(0) +
        ", \"crc_ok\": true, \"name\": \"bootloader\", \"version\": \"SMT03.1\", \"date\": \"\"},\n"
        "  {\"offset\": 4096, \"id\": 2, \"length\": 2160, \"next\": 8192, \"crc\": " +
        crc(0x1000) +
        ", \"crc_ok\": true, \"name\": \"maincodeC\", \"version\": \"\", \"date\": "
        "\"2007-07-09\"},\n"
        "  {\"offset\": 12288, \"id\": 3, \"length\": 176, \"next\": 0, \"crc\": " +
        crc(0x3000) +
        ", \"crc_ok\": false, \"name\": \"us\\\"er\\u00ffdbABCDEFGH\", \"version\": \"\", "
        "\"date\": \"\"}\n"
        "]\n";
    EXPECT_EQ(result.out, expected);
}

TEST(CliChunks, TableShowsOneAlignedRowPerChunk) {
    TempDir dir;
    Image image = firmware::fixture::ThreeChunks();
    // Byte 200 lies inside the chunk's 2160 bytes but clear of its name and length, so the row
    // still reads normally and only the CRC check fails.
    image.ImageBuffer[0x1000 + 200] ^= 1;
    const CliResult result = Cli({"chunks", WriteImage(dir, "fw.bin", image)});
    ASSERT_EQ(result.exit, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // One header line and three chunks, so the chunk at 0x1000 is rows[2].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].starts_with("OFFSET"));
    EXPECT_TRUE(rows[2].starts_with("0x00001000  0x00000002  2160"));
    EXPECT_TRUE(Contains(rows[2], " BAD ") && Contains(rows[2], "maincodeC")) << rows[2];
    EXPECT_TRUE(Contains(rows[3], " ok ") && Contains(rows[3], "userdb")) << rows[3];
    EXPECT_EQ(rows[1].find("bootloader"), rows[0].find("NAME"));
}

// The words of a table line with the column each starts at.
std::vector<std::pair<std::size_t, std::string>> Cells(const std::string& line) {
    std::vector<std::pair<std::size_t, std::string>> cells;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
        // The last word has no space after it; find then gives npos, which min cuts to the line's
        // size. For "ab  c" the words are 0 to 2 and 4 to 5, and the next search from 5 finds
        // nothing and ends the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        cells.emplace_back(at, line.substr(at, end - at));
        at = line.find_first_not_of(' ', end);
    }
    return cells;
}

// A ten-digit length and texts holding a backslash beside byte 1: every value stays in
// its own column, under its header, and the backslash is told apart from an escape.
TEST(CliChunks, TableColumnsFitTheWidestValue) {
    TempDir dir;
    Image image;
    firmware::fixture::PutChunk(image, 0, 500, 0x1000, {.Id = 1, .Name = "bootloader"});
    // The length is 0xFFFFFFF0, ten digits in decimal. Only a header is written, so the data it
    // claims runs far past the file and the row must read BAD.
    const firmware::ChunkHeader wide{.Id = 0xFFFFFFFF,
                                     .Length = 4294967280,
                                     .Offset = 0,
                                     .CRC = 0,
                                     .Name = "back\\slash\x01",
                                     .Version = "v\\1",
                                     .Date = "2024-01-01"};
    firmware::WriteChunkHeader(
        std::span(image.ImageBuffer).subspan(0x1000).first<firmware::kChunkHeaderSize>(), wide);
    image.ImageLength = 0x2000;

    const CliResult result = Cli({"chunks", WriteImage(dir, "fw.bin", image)});
    ASSERT_EQ(result.exit, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u) << result.out;

    // Empty texts leave no word for Cells to find, so the bootloader row, without version and
    // date, has seven cells instead of nine. Its 500 bytes show as 612 because the length counts
    // the header too.
    const std::vector<std::vector<std::string>> expected = {
        {"OFFSET", "ID", "LENGTH", "NEXT", "CRC", "OK", "NAME", "VERSION", "DATE"},
        {"0x00000000", "0x00000001", "612", "0x00001000",
         firmware::CrcHex(firmware::ReadBE32(image, firmware::kChunkCrcAt)), "ok", "bootloader"},
        {"0x00001000", "0xFFFFFFFF", "4294967280", "0x00000000", firmware::CrcHex(0), "BAD",
         "back\\\\slash\\x01", "v\\\\1", "2024-01-01"},
    };
    const auto header = Cells(rows[0]);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(rows[row]);
        const auto cells = Cells(rows[row]);
        // This must stop the test on a mismatch, because the loop below indexes the expected row
        // and the header by the same column.
        ASSERT_EQ(cells.size(), expected[row].size());
        for (std::size_t column = 0; column < cells.size(); ++column) {
            EXPECT_EQ(cells[column].second, expected[row][column]);
            EXPECT_EQ(cells[column].first, header[column].first) << expected[row][column];
        }
    }
}

TEST(CliVerify, PassesOnlyWhenEveryChunkMatches) {
    TempDir dir;
    const Image good = firmware::fixture::ThreeChunks();
    Image broken = good;
    broken.ImageBuffer[0x1000 + 200] ^= 1;
    Image truncated = good;
    // The chunk claims 176 bytes and the file keeps 100 of them. The name at 0x3010 is still
    // there, which lets the message say userdb.
    truncated.ImageLength = 0x3000 + 100;  // the last chunk's data runs past the file

    const CliResult ok = Cli({"verify", WriteImage(dir, "good.bin", good)});
    EXPECT_EQ(ok.exit, 0);
    EXPECT_TRUE(Contains(ok.out, "3 chunks")) << ok.out;

    const CliResult bad = Cli({"verify", WriteImage(dir, "broken.bin", broken)});
    EXPECT_EQ(bad.exit, 1);
    EXPECT_TRUE(Contains(bad.err, "chunk at 0x00001000 (maincodeC)")) << bad.err;
    // The undamaged chunk after the broken one must not be reported.
    EXPECT_FALSE(Contains(bad.err, "0x00003000")) << bad.err;

    const CliResult cut = Cli({"verify", WriteImage(dir, "cut.bin", truncated)});
    EXPECT_EQ(cut.exit, 1);
    EXPECT_TRUE(Contains(cut.err, "chunk at 0x00003000 (userdb)")) << cut.err;
    EXPECT_TRUE(Contains(cut.err, "past the end of the file")) << cut.err;

    // With no chunk there is nothing that fails to match, yet the answer is negative rather than a
    // pass.
    WriteFile(dir.file("empty.bin"), "");
    const CliResult none = Cli({"verify", dir.file("empty.bin")});
    EXPECT_EQ(none.exit, 1);
    EXPECT_EQ(none.err, "velmora-cli: " + dir.file("empty.bin") + ": no chunk found\n");
    EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace velmora::cli
