// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "cli/tests/CliProcess.h"
#include "common/testing/TestFiles.h"
#include "firmware/tests/support/ChunkFixture.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::cli {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// Every failure of the program is one line "velmora-cli: <what failed and why>" on stderr,
// with nothing on stdout and nothing else on stderr (no library's own complaint), and
// exit status 2 (1 for verify's negative answer). A FIFO given as the firmware file is
// refused at once: the run is killed and the test fails should it wait for a writer.
TEST(CliFailures, EachIsOneLineOnStderrWithItsExitStatus) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(dir.file("empty.bin"), "");
    std::filesystem::create_symlink(SamplePath("delta"), dir.file("linked.bin"));
    const std::string scratch = dir.file("scratch");
    struct Case {
        std::vector<std::string> args;
        std::string err;
        int exit = 2;  // trouble, but for a negative answer
    };
    const auto notRegular = [](const std::string& path) {
        return "velmora-cli: Cannot read " + path + ": not a regular file\n";
    };
    const Case cases[] = {
        {{"crc", fifo}, notRegular(fifo)},
        {{"check", fifo}, notRegular(fifo)},
        {{"chunks", fifo}, notRegular(fifo)},
        {{"verify", fifo}, notRegular(fifo)},
        {{"chunks", dir.path().string()}, notRegular(dir.path().string())},
        {{"verify", "/dev/null"}, notRegular("/dev/null")},
        {{"logo", "export", fifo, "boot", dir.file("out.png")}, notRegular(fifo)},
        {{"verify", dir.file("empty.bin")},
         "velmora-cli: " + dir.file("empty.bin") + ": no chunk found\n",
         1},
        {{"payload", "extract", "versionx", dir.file("out.bin")},
         "velmora-cli: no carried resource named \"versionx\" (velmora-cli payload list shows "
         "them)\n"},
        {{"payload", "extract", "versionh", ""},
         "velmora-cli: Cannot write the file \"\": no file name given\n"},
        {{"payload", "extract", "versionh", "/dev/full"},
         "velmora-cli: Cannot write /dev/full: No space left on device\n"},
        {{"payload", "extract", "versionh", dir.path().string()},
         "velmora-cli: Cannot write " + dir.path().string() + ": not a regular file\n"},
        {{"logo", "export", SamplePath("delta"), "boot", ""},
         "velmora-cli: Cannot write the file \"\": no file name given\n"},
        {{"logo", "export", SamplePath("delta"), "boot", "/dev/full"},
         "velmora-cli: Cannot write /dev/full: No space left on device\n"},
        {{"logo", "export", SamplePath("delta"), "boot", dir.path().string()},
         "velmora-cli: Cannot write " + dir.path().string() + ": not a regular file\n"},
        // The firmware itself as OUT, under its own name or another.
        {{"logo", "export", SamplePath("delta"), "boot", SamplePath("delta")},
         "velmora-cli: Cannot write " + SamplePath("delta") + ": it is " + SamplePath("delta") +
             " itself; nothing was written\n"},
        {{"logo", "export", SamplePath("delta"), "boot", dir.file("linked.bin")},
         "velmora-cli: Cannot write " + dir.file("linked.bin") + ": it is " + SamplePath("delta") +
             " itself; nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " ... " + c.args.back());
        const CliResult result = RunCliProcess(c.args, scratch);
        EXPECT_EQ(result.exit, c.exit);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
}

// OUT is never another file the command reads, under its own name or another: the picture,
// the new payload or the donor image would be lost under the firmware image. The firmware
// file itself as the donor, changed in place, stays allowed.
TEST(CliFailures, AnOutputThatIsAFileTheCommandReadsIsRefused) {
    TempDir dir;
    const std::string file = dir.file("fw.bin");
    std::filesystem::copy_file(SamplePath("delta"), file);
    const std::string picture = dir.file("logo.jpg");
    std::filesystem::copy_file(mpeg2lib::testing::SampleStills()[0].picture, picture);
    const std::string payload = dir.file("payload.bin");
    WriteFile(payload, std::string(100, 'p'));
    const std::string donor = dir.file("donor.bin");
    std::filesystem::copy_file(SamplePath("gamma"), donor);
    std::filesystem::create_symlink(picture, dir.file("linked.jpg"));
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string input;
    };
    const Case cases[] = {
        {{"logo", "replace", file, "boot", picture, "-o", picture}, picture, picture},
        {{"logo", "replace", file, "boot", picture, "-o", dir.file("linked.jpg"), "--fit"},
         dir.file("linked.jpg"),
         picture},
        {{"chunk", "replace", file, "userdb", payload, "-o", payload}, payload, payload},
        {{"gui", "install", file, "--from", donor, "-o", donor}, donor, donor},
    };
    const std::vector<std::uint8_t> before = ReadFile(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " ... " + c.out);
        const std::vector<std::uint8_t> input = ReadFile(c.input);
        const CliResult result = RunCliProcess(c.args, dir.file("scratch"));
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmora-cli: Cannot write " + c.out + ": it is " + c.input +
                                  " itself; nothing was written\n");
        EXPECT_TRUE(ReadFile(c.input) == input);
        EXPECT_TRUE(ReadFile(file) == before);
    }
    const CliResult inPlace =
        RunCliProcess({"gui", "install", file, "--from", file}, dir.file("scratch"));
    EXPECT_EQ(inPlace.exit, 0) << inPlace.err;
}

// A file name with a line break or bytes no terminal shows is printed escaped as chunk texts
// are: every message stays one line, and verify's report too.
TEST(CliFailures, FileNamesAreEscapedInMessagesAndReports) {
    TempDir dir;
    const std::string odd = dir.file("fw\nnew\xff\\.bin");
    const std::string shown = dir.file("fw\\x0Anew\\xFF\\\\.bin");
    const CliResult missing = RunCliProcess({"verify", odd}, dir.file("scratch"));
    EXPECT_EQ(missing.exit, 2);
    EXPECT_EQ(missing.err, "velmora-cli: Cannot read " + shown + ": No such file or directory\n");

    std::vector<std::uint8_t> damaged = velmora::testing::ReadFile(SamplePath("delta"));
    damaged[0x100] ^= 1;
    WriteFile(odd, damaged);
    const CliResult verify = RunCliProcess({"verify", odd}, dir.file("scratch"));
    EXPECT_EQ(verify.exit, 1);
    ASSERT_FALSE(verify.err.empty());
    EXPECT_TRUE(verify.err.starts_with(shown + ": ")) << verify.err;
    EXPECT_EQ(std::count(verify.err.begin(), verify.err.end(), '\n'), 1);
}

// A file name that is valid UTF-8 shows as it is where the locale's encoding is UTF-8, as the
// window shows it, in messages and in verify's report alike; a control character, one that
// reorders the line and bytes that are no UTF-8 stay escaped. Under another locale every
// byte outside printable ASCII is escaped.
TEST(CliFailures, AUtf8FileNameShowsAsItIsInAUtf8Locale) {
    const TempDir dir;
    struct Case {
        std::string name;
        std::string locale;
        std::string shown;
    };
    const std::string cyrillicArabic = "имя-اسم.bin";
    const std::string escaped = "\\xD0\\xB8\\xD0\\xBC\\xD1\\x8F-\\xD8\\xA7\\xD8\\xB3\\xD9\\x85.bin";
    const std::string odd = "имя\xC2\x85\xE2\x80\xAE\xFF\xD0.bin";
    const Case cases[] = {
        {cyrillicArabic, "LC_ALL=C.UTF-8", cyrillicArabic},
        {cyrillicArabic, "LC_ALL=C", escaped},
        {odd, "LC_ALL=C.UTF-8", "имя\\xC2\\x85\\xE2\\x80\\xAE\\xFF\\xD0.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + " " + c.shown);
        const std::vector<std::string> runner = {"/usr/bin/env", c.locale};
        const std::string file = dir.file(c.name);
        const CliResult missing = RunCliProcess({"verify", file}, dir.file("scratch"), runner);
        EXPECT_EQ(missing.exit, 2);
        EXPECT_EQ(missing.err, "velmora-cli: Cannot read " + dir.file(c.shown) +
                                   ": No such file or directory\n");
        WriteFile(file, velmora::testing::ReadFile(SamplePath("delta")));
        const CliResult verified = RunCliProcess({"verify", file}, dir.file("scratch"), runner);
        EXPECT_EQ(verified.exit, 0) << verified.err;
        EXPECT_EQ(verified.out, dir.file(c.shown) + ": 6 chunks, every CRC matches\n");
        std::filesystem::remove(file);
    }
}

// In a shared folder such as /tmp, a link another user planted that leads to her FIFO or to
// a device is refused before anything is opened, by every command that writes an output;
// the FIFO receives nothing. The same link of the user's own is followed.
TEST(CliFailures, AnotherUsersLinkToAFifoOrADeviceIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
    constexpr uid_t kOtherUser = 12345;
    const TempDir dir;
    const std::filesystem::path shared = dir.path() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string fifo = (shared / "her-fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::chown(fifo.c_str(), kOtherUser, kOtherUser), 0);
    // Held open for reading, so that a write that should not happen does not wait.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string delta = SamplePath("delta");
    for (const std::string& to : {fifo, std::string("/dev/null")}) {
        const std::string planted = (shared / "out.bin").string();
        std::filesystem::remove(planted);
        ASSERT_EQ(::symlink(to.c_str(), planted.c_str()), 0);
        ASSERT_EQ(::lchown(planted.c_str(), kOtherUser, kOtherUser), 0);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"chunk", "extract", delta, "bootloader", planted},
              {"logo", "export", delta, "boot", planted},
              {"payload", "extract", "versionh", planted}}) {
            SCOPED_TRACE(args[0] + " " + args[1] + " -> " + to);
            const CliResult result = RunCliProcess(args, dir.file("scratch"));
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.err, "velmora-cli: Cannot write " + planted +
                                      ": it is a symbolic link of another user's (uid 12345), "
                                      "which is not followed\n");
        }
        std::vector<char> received(0x20000);
        EXPECT_LE(::read(reader, received.data(), received.size()), 0);
        // The user's own link is followed as before: the FIFO gets the whole chunk.
        ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
        const CliResult own =
            RunCliProcess({"chunk", "extract", delta, "bootloader", planted}, dir.file("scratch"));
        EXPECT_EQ(own.exit, 0) << own.err;
        if (to == fifo) {
            EXPECT_EQ(::read(reader, received.data(), received.size()), 45924);
        }
    }
    ::close(reader);
}

// A firmware file of 4,096 small chunks: a listing far longer than an output buffer, whose
// first refused write happens long before the end of the run.
std::string ManyChunks(const TempDir& dir) {
    constexpr std::uint32_t kStep = 0x100;
    constexpr std::uint32_t kCount = 4096;
    firmware::Image image;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        firmware::fixture::PutChunk(image, i * kStep, 16, i + 1 < kCount ? kStep : 0,
                                    {.Id = i + 1, .Name = "chunk" + std::to_string(i)});
    }
    const std::string file = dir.file("many.bin");
    WriteFile(file, std::span(image.ImageBuffer).first(kCount * kStep));
    return file;
}

// Standard output that the system refuses (a full disk, or none at all: closed by the
// caller) is trouble, not success: every command that writes to it says so with the reason,
// exit status 2, whether its answer was text, JSON, help or the bytes of a chunk or a logo.
TEST(CliFailures, AStandardOutputThatCannotBeWrittenIsTrouble) {
    const TempDir dir;
    const std::string delta = SamplePath("delta");
    const std::vector<std::vector<std::string>> commands = {
        {"chunks", delta},
        {"chunks", delta, "--json"},
        {"verify", delta},
        {"check", delta},
        {"sw", delta},
        {"gui", delta},
        {"crc", delta},
        {"payload", "list"},
        {"fixcrc", delta, "--dry-run"},
        {"diff", delta, delta},
        {"flashcheck", delta, "--against", delta},
        {"flashcheck", delta, "--against", delta, "--json"},
        {"--help"},
        {"chunks", "--help"},
        {"--version"},
        {"chunk", "extract", delta, "bootloader", "-"},
        {"logo", "export", delta, "boot", "-"},
        {"chunks", ManyChunks(dir)},
    };
    const std::pair<std::string, std::string> outputs[] = {
        {"/dev/full", "No space left on device"},
        {std::string(CliProcess::kClosedOutput), "Bad file descriptor"},
    };
    for (const auto& [output, reason] : outputs) {
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE(output + ": " + args[0] + " " + args.back());
            CliProcess process(args, dir.file("scratch"), {}, output);
            const CliResult result = process.wait();
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.err, "velmora-cli: Cannot write to standard output: " + reason + "\n");
        }
    }
}

// A command that writes nothing to standard output has nothing to lose there: with standard
// output closed, a change to a file succeeds as it would otherwise.
TEST(CliFailures, ACommandThatPrintsNothingNeedsNoStandardOutput) {
    const TempDir dir;
    const std::string out = dir.file("bootloader.bin");
    CliProcess process({"chunk", "extract", SamplePath("delta"), "bootloader", out},
                       dir.file("scratch"), {}, std::string(CliProcess::kClosedOutput));
    const CliResult result = process.wait();
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(std::filesystem::file_size(out), 45924u);
}

}  // namespace
}  // namespace velmora::cli
