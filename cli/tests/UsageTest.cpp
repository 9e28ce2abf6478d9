// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "firmware/ImageBuffer.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// The braces pick the iterator-pair constructor, so every byte is copied, zero bytes included. A
// whole firmware image can therefore pass through a string, as standard input for a command or as
// the output expected from one.
std::string Text(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(CliUsage, HelpListsEveryCommandOnStdout) {
    const CliResult result = Cli({"--help"});
    EXPECT_EQ(result.exit, 0);
    // Each fragment holds the operands and options with the command's name, so a help text that
    // keeps the command but loses, say, [--json] fails too.
    for (const char* command :
         {"crc FILE", "check FILE", "chunks FILE [--json]", "verify FILE", "payload list [--json]",
          "payload extract NAME OUT [--image]", "exit status:"}) {
        EXPECT_NE(result.out.find(command), std::string::npos) << command;
    }
    EXPECT_EQ(result.err, "");
}

// What people expect of a command-line tool, each convention one row: help and version,
// "--", "-" for standard input and output, the --opt=value form, choices, and the exit
// status: 0 success, 1 a negative answer, 2 trouble.
TEST(CliUsage, KeepsTheConventionsOfACommandLineTool) {
    const TempDir dir;
    const std::string delta = SamplePath("delta");
    const std::vector<std::uint8_t> deltaBytes = ReadFile(delta);
    const std::string dashed = dir.file("-dashed.bin");
    WriteFile(dashed, deltaBytes);
    std::vector<std::uint8_t> damaged = deltaBytes;
    // Flipping one bit changes the byte whatever its value was and keeps the length. The rows
    // below rely on that: verify meets a stored CRC that no longer matches, and diff counts 1 of 6
    // chunks.
    damaged[0x100] ^= 1;
    // Three rows read this file: fixcrc, verify and diff. The fixcrc row runs first and must send
    // its result to fixed.bin, or the two later rows would find nothing wrong.
    WriteFile(dir.file("damaged.bin"), damaged);
    WriteFile(dir.file("text.bin"), "no firmware here\n");
    // Taken from the resources built into the program, so the row that extracts to standard output
    // is held to the payload's real bytes, not to a copy kept here.
    const std::string versionh =
        Text(payloads::RequireResource(payloads::EmbeddedResources(), "versionh").payload());
    // One byte over the capacity is the smallest input that must be refused; the row that uses it
    // expects exit status 2 and the limit named in the message.
    const std::string tooLarge(firmware::ImageCapacity + 1, '\xFF');

    struct Case {
        std::string name;
        std::vector<std::string> args;
        // Given to the command as its standard input; rows whose command reads none leave it
        // empty.
        std::string input;
        int exit;
        std::string out;  // stdout holds this ("" when it must stay empty)
        std::string err;  // stderr holds this ("" when it must stay empty)
    };
    // The stream matters as much as the status. With status 1, check and diff give their answer on
    // stdout and keep stderr empty, while verify names the mismatch on stderr and keeps stdout
    // empty. The fixcrc row is the one that expects text on both: the result on stdout and a
    // warning on stderr, with status 0.
    const Case cases[] = {
        {"help of a command", {"chunks", "--help"}, "", 0, "usage: velmora-cli chunks", ""},
        {"-h of a command", {"logo", "replace", "-h"}, "", 0, "--fit", ""},
        {"version", {"--version"}, "", 0, "velmora-cli " VELMORA_VERSION "\n", ""},
        {"-- ends the options", {"verify", "--", dashed}, "", 0, "every CRC matches", ""},
        {"- reads standard input",
         {"verify", "-"},
         Text(deltaBytes),
         0,
         "-: 6 chunks, every CRC matches",
         ""},
        {"- as OUT writes standard output",
         {"payload", "extract", "versionh", "-"},
         "",
         0,
         versionh,
         ""},
        {"--opt=value",
         {"fixcrc", dir.file("damaged.bin"), "--output=" + dir.file("fixed.bin")},
         "",
         0,
         " -> ",
         "a failing CRC can also mean the chip was read badly"},
        {"a choice out of its set",
         {"logo", "export", delta, "bot", dir.file("out.png")},
         "",
         2,
         "",
         "LOGO: bot not in {boot,radio,radioback}"},
        {"an unknown option", {"chunks", delta, "--xml"}, "", 2, "", "usage: velmora-cli chunks"},
        {"an option the command lacks",
         {"check", delta, "--json"},
         "",
         2,
         "",
         "usage: velmora-cli check"},
        {"no command", {}, "", 2, "", "usage: velmora-cli COMMAND"},
        {"an unknown command",
         {"frobnicate", "x.bin"},
         "",
         2,
         "",
         "velmora-cli: unknown command \"frobnicate\" (the commands: crc, check, chunks, verify, "
         "sw, gui, payload, logo, chunk, fixcrc, diff, flashcheck, originals, revert)\nusage: "
         "velmora-cli"},
        {"an unknown command of a group",
         {"chunk", "frob", "x.bin"},
         "",
         2,
         "",
         "unknown command \"chunk frob\" (the commands of chunk: extract, replace)"},
        {"a group without its command",
         {"payload"},
         "",
         2,
         "",
         "a command is required (the commands of payload: list, extract)"},
        {"a missing operand", {"crc"}, "", 2, "", "FILE is required"},
        {"an operand too many", {"crc", "a.bin", "b.bin"}, "", 2, "", "usage: velmora-cli crc"},
        {"standard input twice", {"diff", "-", "-"}, "", 2, "", "only one of A and B"},
        {"- as a FILE to change", {"fixcrc", "-"}, Text(deltaBytes), 2, "", "- is no file"},
        {"- as the OUT of a change",
         {"gui", "install", delta, "Starsat", "-o", "-"},
         "",
         2,
         "",
         "- is no file"},
        {"standard input too large", {"crc", "-"}, tooLarge, 2, "", "larger than 2097152 bytes"},
        {"a missing file is trouble",
         {"check", dir.file("missing.bin")},
         "",
         2,
         "",
         "No such file"},
        {"check rejects", {"check", dir.file("text.bin")}, "", 1, "rejected", ""},
        {"verify finds a mismatch", {"verify", dir.file("damaged.bin")}, "", 1, "", "stored CRC"},
        {"diff finds a difference",
         {"diff", delta, dir.file("damaged.bin")},
         "",
         1,
         "1 of 6 chunks differ",
         ""},
        {"a failed write is trouble",
         {"payload", "extract", "versionh", "/dev/full"},
         "",
         2,
         "",
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = Cli(c.args, c.input);
        EXPECT_EQ(result.exit, c.exit) << result.err;
        // Looking for "" succeeds in any text, so a stream that must stay silent needs this check
        // of its own.
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "");
        }
        // Cut to 200 characters because stdout may be a raw payload, as in the row that extracts
        // to "-".
        EXPECT_TRUE(Contains(result.out, c.out)) << result.out.substr(0, 200);
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "");
        }
        EXPECT_TRUE(Contains(result.err, c.err)) << result.err;
    }
    // --output=OUT took the repaired image; FILE stayed as it was.
    EXPECT_EQ(Cli({"verify", dir.file("fixed.bin")}).exit, 0);
    // Compared with the bytes in memory from before the loop, so a write to the file by any row
    // would show.
    EXPECT_EQ(ReadFile(dir.file("damaged.bin")), damaged);
}

// Standard input gives what the file gives, for every command that only reads.
TEST(CliUsage, StandardInputReadsAsTheFileDoes) {
    const std::string delta = SamplePath("delta");
    const std::string bytes = Text(ReadFile(delta));
    // "@" stands for the firmware operand. A command fits here only if its output does not name
    // its input: verify starts its line with the operand ("-: 6 chunks"), so its two runs would
    // differ.
    const std::vector<std::vector<std::string>> commands = {
        {"crc", "@"},
        {"check", "@"},
        {"chunks", "@", "--json"},
        {"sw", "@"},
        {"gui", "@", "--json"},
        {"chunk", "extract", "@", "bootlogo", "-", "--payload"},
        {"logo", "export", "@", "radio", "-"},
        {"diff", "@", SamplePath("alpha")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> fromFile = command;
        std::vector<std::string> fromInput = command;
        std::ranges::replace(fromFile, std::string("@"), delta);
        // Only arguments equal to "@" are replaced, so an OUT already given as "-" stays. "logo
        // export @ radio -" becomes "logo export - radio -", with standard input and standard
        // output both in use.
        std::ranges::replace(fromInput, std::string("@"), std::string("-"));
        const CliResult file = Cli(fromFile);
        const CliResult input = Cli(fromInput, bytes);
        // The two runs are compared with each other, not with 0, since diff may rightly end with
        // 1.
        EXPECT_EQ(input.exit, file.exit);
        EXPECT_EQ(input.out, file.out);
        EXPECT_EQ(input.err, file.err);
        // Two runs that both failed without output would agree as well; this rules them out.
        EXPECT_FALSE(file.out.empty());
    }
}

// A standard input that gives an error rather than an end (a folder, a closed descriptor) is
// trouble told with its reason, not taken for an empty file.
TEST(CliUsage, StandardInputThatCannotBeReadIsTrouble) {
    const TempDir dir;
    // Opening a folder for reading succeeds; it is the later read that fails, which is the case
    // wanted here.
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const struct {
        int fd;
        std::string reason;
    } cases[] = {{folder, "Is a directory"}, {-1, "Bad file descriptor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::ostringstream out;
        std::ostringstream err;
        const scratch::Scratch scratch = scratch::Scratch::FromEnvironment();
        // The written return type makes the lambda hand out the object above; a deduced one would
        // be a copy. That object must outlive the call to RunCli.
        const ScratchSource source = [&]() -> const scratch::Scratch& { return scratch; };
        // RunCli is called directly because the descriptor itself is under test, and CliRun takes
        // it as a number.
        EXPECT_EQ(RunCli({"verify", "-"}, CliRun{c.fd, out, err, source}), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(Contains(err.str(), "Cannot read -: " + c.reason)) << err.str();
    }
    ::close(folder);
}

// The program run with its standard input closed: no file it opens (its scratch folder, say)
// takes descriptor 0 and is read as the firmware.
TEST(CliUsage, AClosedStandardInputIsToldAndNoFileTakesItsPlace) {
    const TempDir dir;
    // The shell takes the first word after its script as $0 and the rest as $@, closes descriptor
    // 0 with <&- and replaces itself through exec, so the exit status is the program's own.
    const CliResult result = RunCliProcess({"verify", "-"}, dir.file("scratch"),
                                           {"/bin/sh", "-c", "exec \"$0\" \"$@\" <&-"});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    // The whole of stderr is compared. Opening a file takes the lowest free descriptor, so one
    // opened before standard input is read could land on 0, and the reason given here would then
    // be missing.
    EXPECT_EQ(result.err, "velmora-cli: Cannot read -: Bad file descriptor\n");
}

}  // namespace
}  // namespace velmora::cli
