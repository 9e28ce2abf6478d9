// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli flashcheck, and fixcrc's word on a repair that may hide a bad read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"

namespace velmora::cli {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

constexpr std::size_t kGap = 0xE8000;  // between delta's main code and its GUI

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// delta with a byte between its chunks changed and the file one byte shorter.
std::string Damaged(const TempDir& dir) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    bytes[kGap] ^= 0x01;
    bytes.pop_back();
    const std::string file = dir.file("damaged.bin");
    WriteFile(file, bytes);
    return file;
}

TEST(CliFlashCheck, AnUntouchedDumpIsReadyToFlash) {
    const std::string delta = SamplePath("delta");
    const CliResult result = Cli({"flashcheck", delta, "--against", delta});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 9u) << result.out;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(lines[i].starts_with("passed  ")) << lines[i];
    EXPECT_EQ(lines[8], "ready to flash: all 8 checks passed");
}

TEST(CliFlashCheck, AFaultIsToldOnItsCheckAndTheSummary) {
    const TempDir dir;
    const CliResult result = Cli({"flashcheck", Damaged(dir), "--against", SamplePath("delta")});
    EXPECT_EQ(result.exit, 1) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 9u) << result.out;
    EXPECT_TRUE(lines[2].starts_with("FAILED  size: the file has 2097151 bytes")) << lines[2];
    EXPECT_TRUE(
        lines[7].starts_with("FAILED  outside-chunks: 1 byte outside the chunks changed: "
                             "0x000E8000"))
        << lines[7];
    EXPECT_EQ(lines[8], "not ready to flash: 2 of 8 checks failed (size, outside-chunks)");
}

// The JSON says what the text says: each check's name, result and reason, and the answer.
TEST(CliFlashCheck, JsonAgreesWithTheText) {
    const TempDir dir;
    const std::string delta = SamplePath("delta");
    for (const std::string& file : {delta, Damaged(dir)}) {
        SCOPED_TRACE(file);
        const CliResult text = Cli({"flashcheck", file, "--against", delta});
        const CliResult json = Cli({"flashcheck", file, "--against", delta, "--json"});
        EXPECT_EQ(json.exit, text.exit);
        ASSERT_EQ(std::ranges::count(json.out, '\n'), 1) << json.out;
        const nlohmann::json parsed = nlohmann::json::parse(json.out);
        EXPECT_EQ(parsed["ready"].get<bool>(), text.exit == 0);
        const std::vector<std::string> lines = Lines(text.out);
        ASSERT_EQ(parsed["checks"].size(), lines.size() - 1);
        for (std::size_t i = 0; i < parsed["checks"].size(); ++i) {
            const nlohmann::json& check = parsed["checks"][i];
            EXPECT_EQ((check["passed"].get<bool>() ? "passed  " : "FAILED  ") +
                          check["check"].get<std::string>() + ": " +
                          check["why"].get<std::string>(),
                      lines[i]);
        }
    }
}

// No original, or one that cannot be read, is trouble: nothing on stdout, exit status 2.
TEST(CliFlashCheck, WithoutAReadableOriginalItIsTrouble) {
    const TempDir dir;
    const std::string delta = SamplePath("delta");
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    WriteFile(dir.file("empty.bin"), "");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* told;
    };
    const std::vector<Case> cases{
        {"no original", {"flashcheck", delta}, "an original is needed"},
        {"no original, JSON asked", {"flashcheck", delta, "--json"}, "--against ORIGINAL"},
        {"a missing original",
         {"flashcheck", delta, "--against", dir.file("none.bin")},
         "No such file or directory"},
        {"a folder as the original",
         {"flashcheck", delta, "--against", dir.file("folder")},
         "not a regular file"},
        {"a FIFO as the original",
         {"flashcheck", delta, "--against", dir.file("fifo")},
         "not a regular file"},
        {"a missing file", {"flashcheck", dir.file("none.bin"), "--against", delta}, "none.bin"},
        {"both on standard input", {"flashcheck", "-", "--against", "-"}, "only one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult result = Cli(c.args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("velmora-cli: ")) << result.err;
        EXPECT_TRUE(Contains(result.err, c.told)) << result.err;
    }
    // An empty file holds no chunk: read well, it is simply not ready.
    EXPECT_EQ(Cli({"flashcheck", dir.file("empty.bin"), "--against", delta}).exit, 1);
}

TEST(CliFlashCheck, TheFileCanComeFromStandardInput) {
    const std::vector<std::uint8_t> bytes = ReadFile(SamplePath("gamma"));
    const CliResult result =
        Cli({"flashcheck", "-", "--against", SamplePath("gamma")}, {bytes.begin(), bytes.end()});
    EXPECT_EQ(result.exit, 0) << result.err;
}

// A dump whose maincode chunk fails its CRC as read, and a copy in which a byte of its
// bootloader changed since.
struct BadRead {
    std::string original;
    std::string file;
};

BadRead BadReadOf(const TempDir& dir) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    bytes[0x10200] ^= 0x20;  // the chip read wrong here
    BadRead made{dir.file("read.bin"), dir.file("changed.bin")};
    WriteFile(made.original, bytes);
    bytes[0x400] ^= 0x01;  // the user's change
    WriteFile(made.file, bytes);
    return made;
}

TEST(CliFixCrc, AChunkThatFailedAsReadIsToldWithTheOriginal) {
    const TempDir dir;
    const BadRead made = BadReadOf(dir);
    const CliResult without = Cli({"fixcrc", made.file, "--dry-run"});
    const CliResult with = Cli({"fixcrc", made.file, "--dry-run", "--against", made.original});
    EXPECT_EQ(with.exit, without.exit);
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(Lines(with.out).size(), 2u) << with.out;  // bootloader and maincodeC repaired
    EXPECT_EQ(with.err, "velmora-cli: " + made.file +
                            ": the chunk maincodeC at 0x00010000 fails its CRC with the bytes the "
                            "chip was read with: likely a bad read; read the chip again before "
                            "repairing\n");
    // Repaired for real, the word is the same and the file is written.
    const CliResult fixed = Cli({"fixcrc", made.file, "--against", made.original});
    EXPECT_EQ(fixed.exit, 0);
    EXPECT_EQ(fixed.err, with.err);
    EXPECT_EQ(Cli({"verify", made.file}).exit, 0);
}

TEST(CliFixCrc, AChunkChangedSinceTheReadIsNotSuspected) {
    const TempDir dir;
    const std::string original = SamplePath("delta");
    std::vector<std::uint8_t> bytes = ReadFile(original);
    bytes[0x10200] ^= 0x20;
    const std::string file = dir.file("changed.bin");
    WriteFile(file, bytes);
    const CliResult result = Cli({"fixcrc", file, "--dry-run", "--against", original});
    EXPECT_EQ(result.exit, 0);
    EXPECT_TRUE(result.out.starts_with("0x00010000 maincodeC ")) << result.out;
    EXPECT_EQ(result.err, "");
}

// Without the original, a repair is followed by one line that a failing CRC can mean a bad
// read; with nothing to repair there is no such line.
TEST(CliFixCrc, WithoutTheOriginalARepairWarnsOnceOfABadRead) {
    const TempDir dir;
    const BadRead made = BadReadOf(dir);
    const CliResult repaired = Cli({"fixcrc", made.file, "--dry-run"});
    EXPECT_EQ(repaired.exit, 0);
    EXPECT_EQ(std::ranges::count(repaired.err, '\n'), 1) << repaired.err;
    EXPECT_TRUE(Contains(repaired.err, "a failing CRC can also mean the chip was read badly"))
        << repaired.err;
    const CliResult clean = Cli({"fixcrc", SamplePath("delta"), "--dry-run"});
    EXPECT_EQ(clean.out, "every CRC matches\n");
    EXPECT_EQ(clean.err, "");
}

// An original that cannot be read stops the repair before anything is written.
TEST(CliFixCrc, AnUnreadableOriginalWritesNothing) {
    const TempDir dir;
    const BadRead made = BadReadOf(dir);
    const std::vector<std::uint8_t> before = ReadFile(made.file);
    const CliResult result = Cli({"fixcrc", made.file, "--against", dir.file("none.bin")});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(result.err, "none.bin")) << result.err;
    EXPECT_EQ(ReadFile(made.file), before);
}

}  // namespace
}  // namespace velmora::cli
