// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/RunCli.h"
#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "firmware/tests/support/ChunkFixture.h"
#include "scratch/PrivateScratch.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;
using scratch::PrivateScratch;
using velmora::testing::DirectoryEntries;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

std::string TextOf(const std::string& path) {
    const auto bytes = velmora::testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// The run's folder has a name the scratch directory's check accepts and is private.
void ExpectPrivateFolder(const std::string& folder, const fs::path& scratch) {
    EXPECT_EQ(fs::path(folder).parent_path(), scratch);
    const std::string name = fs::path(folder).filename().string();
    EXPECT_TRUE(name.starts_with("cli-") && name.size() == 10) << name;
    EXPECT_TRUE(std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
    })) << name;
    struct stat status {};
    ASSERT_EQ(::lstat(folder.c_str(), &status), 0) << folder;
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

class CliScratch : public scratch::ScratchTest {
  protected:
    // The shared scratch directory as a window may have it: its own decoder library copy,
    // which no velmora-cli run may touch.
    void MakeWindowScratch() {
        fs::create_directory(scratch_);
        WriteFile(scratchFile("mpeg2lib.dll"), "the window's copy");
    }
    void ExpectWindowScratchUntouched() {
        EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"mpeg2lib.dll"});
        // Compared without printing: a decoder library written over it is 89 kB of binary.
        EXPECT_TRUE(TextOf(scratchFile("mpeg2lib.dll")) == "the window's copy")
            << "the window's mpeg2lib.dll was overwritten";
    }
};

// The run's folder is its commands' scratch directory; the environment stays as it was.
TEST_F(CliScratch, FoldersAreFreshPrivateAndGoAtTheEnd) {
    const char* before = std::getenv("VELMORA_SCRATCH_DIR");
    ASSERT_NE(before, nullptr);
    const std::string setting = before;
    {
        PrivateScratch first(TestScratch(), "cli-");
        ExpectPrivateFolder(first.path(), scratch_);
        EXPECT_EQ(first.scratch().Dir(), first.path() + "/");
        EXPECT_EQ(std::getenv("VELMORA_SCRATCH_DIR"), setting);
        WriteFile(first.path() + "/mpeg2lib.dll", "unpacked");
        fs::create_directory(first.path() + "/inside");
        fs::create_symlink(scratchFile("outside"), first.path() + "/link");
        WriteFile(scratchFile("outside"), "kept");
        {
            PrivateScratch second(first.scratch(), "cli-");
            ExpectPrivateFolder(second.path(), fs::path(first.path()));
            EXPECT_NE(second.path(), first.path());
        }
        EXPECT_EQ(first.finish(), "");
        EXPECT_FALSE(fs::exists(first.path()));
        EXPECT_EQ(first.finish(), "");
    }
    EXPECT_EQ(std::getenv("VELMORA_SCRATCH_DIR"), setting);
    // A link inside the folder goes, not what it leads to.
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"outside"});
}

TEST_F(CliScratch, ARefusedScratchDirectoryMakesNoFolderAndChangesNothing) {
    fs::create_directory(scratch_);
    fs::permissions(scratch_, fs::perms::group_write, fs::perm_options::add);
    const PrivateScratch refused(TestScratch(), "cli-");
    EXPECT_EQ(refused.path(), "");
    EXPECT_THROW(refused.scratch().Dir(), Error);
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{});
}

// Runs of the program, ending well or not, leave the shared scratch directory as they found
// it: the decoder library unpacked by logo export went into the run's own folder, which is
// gone with it.
TEST_F(CliScratch, EachRunLeavesTheScratchDirectoryAsItFoundIt) {
    MakeWindowScratch();
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    const Case cases[] = {
        {{"payload", "list"}, 0},
        {{"payload", "extract", "versionh", temp_.file("payload.bin")}, 0},
        {{"crc", temp_.file("missing.bin")}, 2},
        {{"logo", "export", SamplePath("delta"), "boot", temp_.file("boot.png")}, 0},
        {{"logo", "export", SamplePath("delta"), "radioback", temp_.file("none.png")}, 2},
        {{"frobnicate"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliResult result = RunCliProcess(c.args, scratch_.string());
        EXPECT_EQ(result.exit, c.exit) << result.err;
        ExpectWindowScratchUntouched();
    }
    EXPECT_TRUE(fs::exists(temp_.file("boot.png")));
}

// The same in-process, through what main() runs: a command that fails after writing into
// the run's folder still has the folder removed.
TEST_F(CliScratch, AFailingCommandStillHasItsFolderRemoved) {
    MakeWindowScratch();
    // The logo decodes (through the library unpacked into the folder); its picture cannot be
    // written over a folder.
    const std::string folder = temp_.file("folder");
    fs::create_directory(folder);
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunCliInPrivateScratch({"logo", "export", SamplePath("delta"), "boot", folder},
                                            STDIN_FILENO, out, err);
    EXPECT_EQ(exit, 2);
    EXPECT_TRUE(err.str().starts_with("velmora-cli: ")) << err.str();
    ExpectWindowScratchUntouched();
    EXPECT_EQ(std::getenv("VELMORA_SCRATCH_DIR"), scratch_.string());
}

// Folders of runs that ended without removing theirs (killed) go when the next run makes
// its own; a folder a running run holds, one without a run's mark, and everything that is
// not a run's folder, stay.
TEST_F(CliScratch, FoldersNoRunHoldsGoWhenTheNextRunStarts) {
    MakeWindowScratch();
    const std::string ended[] = {"cli-Ab12Zz", "cli-000000"};
    for (const std::string& folder : ended) {
        fs::create_directories(scratchFile(folder) + "/inside");
        WriteFile(scratchFile(folder) + "/inside/mpeg2lib.dll", "unpacked");
        WriteFile(scratchFile(folder) + "/" + std::string(scratch::kPrivateFolderMark), "");
    }
    // Marked like a run's folder: a link to it is no run's folder all the same.
    fs::create_directory(temp_.file("outside"));
    WriteFile(temp_.file("outside") + "/kept", "kept");
    WriteFile(temp_.file("outside") + "/" + std::string(scratch::kPrivateFolderMark), "");
    fs::create_symlink(temp_.file("outside"), scratchFile(ended[0]) + "/link");
    const std::vector<std::string> kept = {"CLI-Ab12Zz", "cli-Ab12Z",   "cli-Ab12Zz9", "cli-Ab_2Zz",
                                           "cli-file00", "cli-held00",  "cli-link00",  "cli-mark00",
                                           "cli-users0", "mpeg2lib.dll"};
    for (const char* notRuns : {"CLI-Ab12Zz", "cli-Ab12Z", "cli-Ab12Zz9", "cli-Ab_2Zz"}) {
        fs::create_directory(scratchFile(notRuns));
        WriteFile(scratchFile(notRuns) + "/" + std::string(scratch::kPrivateFolderMark), "");
    }
    WriteFile(scratchFile("cli-file00"), "a file");
    fs::create_symlink(temp_.file("outside"), scratchFile("cli-link00"));
    // A folder of the user's own with a run's kind of name, and one whose mark is a folder.
    fs::create_directory(scratchFile("cli-users0"));
    WriteFile(scratchFile("cli-users0") + "/set.txt", "the user's");
    fs::create_directories(scratchFile("cli-mark00") + "/" +
                           std::string(scratch::kPrivateFolderMark));
    fs::create_directory(scratchFile("cli-held00"));
    WriteFile(scratchFile("cli-held00") + "/" + std::string(scratch::kPrivateFolderMark), "");
    const int held = ::open(scratchFile("cli-held00").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    {
        PrivateScratch next(TestScratch(), "cli-");
        ASSERT_NE(next.path(), "");
        std::vector<std::string> expected = kept;
        expected.push_back(fs::path(next.path()).filename().string());
        std::ranges::sort(expected);
        EXPECT_EQ(DirectoryEntries(scratch_), expected);
    }
    ::close(held);
    EXPECT_EQ(DirectoryEntries(scratch_), kept);
    EXPECT_EQ(DirectoryEntries(temp_.file("outside")),
              (std::vector<std::string>{std::string(scratch::kPrivateFolderMark), "kept"}));
    EXPECT_EQ(TextOf(scratchFile("mpeg2lib.dll")), "the window's copy");
}

// A command that needs no scratch file makes no folder: the scratch directory a run would
// make is not even made. logo export makes it, and its folder goes at the end.
TEST_F(CliScratch, OnlyTheCommandsThatNeedScratchFilesMakeAFolder) {
    const std::string unmade = temp_.file("unmade");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"verify", SamplePath("delta")},
             {"chunks", SamplePath("delta"), "--json"},
             {"payload", "extract", "versionh", temp_.file("payload.bin")},
             {"logo", "export", SamplePath("delta"), "radioback", temp_.file("none.png")},
         }) {
        SCOPED_TRACE(args[0]);
        RunCliProcess(args, unmade);
        EXPECT_FALSE(fs::exists(unmade));
    }
    EXPECT_EQ(RunCliProcess({"logo", "export", SamplePath("delta"), "boot", temp_.file("boot.png")},
                            unmade)
                  .exit,
              0);
    EXPECT_EQ(DirectoryEntries(unmade), std::vector<std::string>{});
}

// A real run killed while it waits leaves its folder behind; the next run removes it.
TEST_F(CliScratch, AKilledRunsFolderGoesWithTheNextRun) {
    MakeWindowScratch();
    const std::string fifo = temp_.file("blocked.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // logo export makes its folder (the decoder library goes there), then waits to write.
    CliProcess killed({"logo", "export", SamplePath("delta"), "boot", fifo}, scratch_.string());
    std::vector<std::string> entries;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (entries.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        entries = DirectoryEntries(scratch_);
    }
    ASSERT_EQ(entries.size(), 2u);
    killed.kill();
    EXPECT_EQ(killed.wait().exit, 137);
    EXPECT_EQ(DirectoryEntries(scratch_), entries);

    EXPECT_EQ(RunCliProcess({"logo", "export", SamplePath("delta"), "boot", temp_.file("b.png")},
                            scratch_.string())
                  .exit,
              0);
    ExpectWindowScratchUntouched();
}

// Reads a FIFO to its end: waits until a writer has come and gone (POLLHUP is only told
// after a writer opened it), for at most the time limit of a run.
std::string DrainFifo(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "cannot open " + path;
    std::string bytes;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(CliProcess::kTimeLimitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wanted{fd, POLLIN, 0};
        if (::poll(&wanted, 1, 100) <= 0) continue;
        char block[65536];
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
        } else if (got == 0 && (wanted.revents & POLLHUP) != 0) {
            break;
        }
    }
    ::close(fd);
    return bytes;
}

// Two runs at the same time: each exports a logo into a FIFO, so it waits, folder made,
// until the test reads; meanwhile the shared scratch directory holds two folders, one a run.
TEST_F(CliScratch, RunsAtTheSameTimeWorkInFoldersOfTheirOwn) {
    MakeWindowScratch();
    const std::string fifos[] = {temp_.file("first.fifo"), temp_.file("second.fifo")};
    for (const std::string& fifo : fifos) ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CliProcess first({"logo", "export", SamplePath("delta"), "boot", fifos[0]}, scratch_.string());
    CliProcess second({"logo", "export", SamplePath("delta"), "boot", fifos[1]}, scratch_.string());

    std::vector<std::string> folders;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        folders = DirectoryEntries(scratch_);
        std::erase(folders, "mpeg2lib.dll");
        if (folders.size() >= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(folders.size(), 2u);
    for (const std::string& folder : folders) ExpectPrivateFolder(scratchFile(folder), scratch_);

    const std::string picture = DrainFifo(fifos[0]);
    EXPECT_TRUE(picture.starts_with("\x89PNG")) << picture.substr(0, 40);
    EXPECT_EQ(DrainFifo(fifos[1]), picture);
    EXPECT_EQ(first.wait().exit, 0);
    EXPECT_EQ(second.wait().exit, 0);
    ExpectWindowScratchUntouched();
}

// crc, check, chunks, verify and payload list need no scratch file: a scratch directory
// that is refused changes nothing in what they print. logo export needs one and says why
// it cannot have it.
TEST_F(CliScratch, ARefusedScratchDirectoryStopsOnlyTheCommandsThatNeedIt) {
    const std::string firmware = temp_.file("fw.bin");
    const firmware::Image image = firmware::fixture::ThreeChunks();
    WriteFile(firmware, std::span(image.ImageBuffer).first(image.ImageLength));
    fs::create_directory(scratch_);
    fs::permissions(scratch_, fs::perms::others_write, fs::perm_options::add);
    const std::string refusals[] = {scratch_.string(), "relative/scratch",
                                    temp_.file("with space")};
    for (const std::string& refused : refusals) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"crc", firmware},
                 {"check", firmware},
                 {"chunks", firmware},
                 {"chunks", firmware, "--json"},
                 {"verify", firmware},
                 {"payload", "list"},
                 {"payload", "list", "--json"},
                 {"payload", "extract", "versionh", temp_.file("payload.bin")},
             }) {
            SCOPED_TRACE(refused + ": " + args[0] + " " + args[1]);
            const CliResult direct = Cli(args);
            const CliResult run = RunCliProcess(args, refused);
            EXPECT_EQ(run.exit, direct.exit);
            EXPECT_EQ(run.out, direct.out);
            EXPECT_EQ(run.err, direct.err);
        }
        SCOPED_TRACE(refused);
        const CliResult logo = RunCliProcess(
            {"logo", "export", SamplePath("delta"), "boot", temp_.file("boot.png")}, refused);
        EXPECT_EQ(logo.exit, 2);
        EXPECT_TRUE(logo.err.starts_with("velmora-cli: Cannot use the scratch directory"))
            << logo.err;
    }
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(temp_.file("boot.png")));
}

}  // namespace
}  // namespace velmora::cli
