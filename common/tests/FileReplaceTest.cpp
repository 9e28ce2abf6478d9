// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

using testing::DirectoryEntries;
using testing::ReadFile;
using testing::Temporary;
using testing::WriteFile;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

class FileReplaceTest : public ::testing::Test {
  protected:
    FileReplaceTest() {
        WriteFile(file_, old_);
        ::chmod(file_.c_str(), 0640);
    }

    // The file holds its old content, keeps its mode and has nothing beside it.
    void ExpectOldFileAlone() const {
        EXPECT_EQ(ReadFile(file_), old_);
        EXPECT_EQ(ModeOf(file_), 0640u);
        EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
    }

    testing::TempDir dir_;
    std::string file_ = dir_.file("fw.bin");
    std::vector<std::uint8_t> old_ = Bytes(70'000, 1);
    std::vector<std::uint8_t> new_ = Bytes(2 * 1024 * 1024, 9);  // as large as a firmware image
};

TEST_F(FileReplaceTest, NewContentTakesTheOldModeWithNothingBeside) {
    ReplaceFile(file_, new_);
    EXPECT_EQ(ReadFile(file_), new_);
    EXPECT_EQ(ModeOf(file_), 0640u);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
}

// Also where the new content is written to a hidden named file, as on a file system without
// unnamed files: that file goes with the failure.
TEST_F(FileReplaceTest, EveryFailingStepLeavesTheOldFileAlone) {
    for (const Temporary temporary : {Temporary::Unnamed, Temporary::Named}) {
        for (const testing::ReplaceFaultCase& c : testing::kReplaceFaults) {
            SCOPED_TRACE(std::string(c.name) +
                         (temporary == Temporary::Named ? ", named file" : ", unnamed file"));
            const ScopedReplaceFault fault(testing::FaultOf(c, temporary));
            try {
                ReplaceFile(file_, new_);
                ADD_FAILURE() << "the failure was not reported";
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), testing::FailureMessage(file_, c));
            }
            ExpectOldFileAlone();
        }
    }
}

// A replacement killed part-way, in a process of its own at a chosen step: the file holds
// the old content; a hidden file it left (a named one's, or an unnamed one's once it got
// its name for the rename) is removed by the next replacement, which leaves the file alone
// in its folder.
TEST_F(FileReplaceTest, WhatAKilledReplacementLeavesGoesWithTheNext) {
    struct Case {
        std::string_view name;
        Temporary temporary;
        ReplaceStep step;
        std::size_t call;
        bool leavesHiddenFile;
    };
    constexpr Case kCases[] = {
        {"unnamed, in the write", Temporary::Unnamed, ReplaceStep::Write, 1, false},
        {"unnamed, before the rename", Temporary::Unnamed, ReplaceStep::Rename, 0, true},
        {"named, in the write", Temporary::Named, ReplaceStep::Write, 1, true},
        {"named, before the flush", Temporary::Named, ReplaceStep::Flush, 0, true},
        {"named, before the rename", Temporary::Named, ReplaceStep::Rename, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const ScopedReplaceFault fault([&c](ReplaceStep step, std::size_t call) {
                if (step == c.step && call == c.call) ::raise(SIGKILL);
                if (step == ReplaceStep::Create && c.temporary == Temporary::Named) {
                    return EOPNOTSUPP;
                }
                return step == ReplaceStep::Write ? -static_cast<int>(testing::kShortWrite) : 0;
            });
            try {
                ReplaceFile(file_, new_);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(ReadFile(file_), old_);
        EXPECT_EQ(DirectoryEntries(dir_.path()).size(), c.leavesHiddenFile ? 2u : 1u);

        ReplaceFile(file_, new_);
        EXPECT_EQ(ReadFile(file_), new_);
        EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
        WriteFile(file_, old_);
    }
}

// Only the hidden files of this file's replacements that no process holds are removed: not
// one a replacement still running holds, nor other files of a similar name.
TEST_F(FileReplaceTest, OnlyLeftoversOfThisFilesReplacementsAreRemoved) {
    const std::vector<std::string> others{
        ".fw.bin.velmora-K1LLED00", ".fw.bin.velmora-short",       ".fw.bin.velmora-k1lled000",
        ".fw.bin.k1lled00",         ".other.bin.velmora-k1lled00", "fw.bin.velmora-k1lled00",
        ".fw.bin.velmora-running",
    };
    for (const std::string& name : others) WriteFile(dir_.file(name), "kept");
    WriteFile(dir_.file(".fw.bin.velmora-runn1ng0"), "held");
    const int held = ::open(dir_.file(".fw.bin.velmora-runn1ng0").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::filesystem::create_directory(dir_.file(".fw.bin.velmora-f0lder00"));
    std::filesystem::create_symlink(dir_.file(".fw.bin.k1lled00"),
                                    dir_.file(".fw.bin.velmora-l1nk0000"));
    WriteFile(dir_.file(".fw.bin.velmora-k1lled00"), "left by a killed run");

    ReplaceFile(file_, new_);
    ::close(held);
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {".fw.bin.velmora-runn1ng0", ".fw.bin.velmora-f0lder00",
                                     ".fw.bin.velmora-l1nk0000", "fw.bin"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DirectoryEntries(dir_.path()), expected);
    EXPECT_EQ(ReadFile(file_), new_);
}

// A replacement of the same file running meanwhile, which tidies the folder first, leaves
// the hidden file this one is writing: both end, the later rename last. (Changes of a user's
// file wait for each other; files the program makes for itself do not.)
TEST_F(FileReplaceTest, AReplacementRunningMeanwhileKeepsItsHiddenFile) {
    const std::vector<std::uint8_t> meanwhile = Bytes(1000, 3);
    bool ranMeanwhile = false;
    const ScopedReplaceFault fault(file_, [&](ReplaceStep step, std::size_t call) {
        if (step == ReplaceStep::Create) return EOPNOTSUPP;
        if (step == ReplaceStep::Write && call == 0 && !ranMeanwhile) {
            ranMeanwhile = true;
            ReplaceFile(file_, meanwhile, 0640, ExistingFile::Replace);
            EXPECT_EQ(ReadFile(file_), meanwhile);
        }
        return 0;
    });
    ReplaceFile(file_, new_, 0640, ExistingFile::Replace);
    EXPECT_TRUE(ranMeanwhile);
    EXPECT_EQ(ReadFile(file_), new_);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
}

// A fault for one file leaves the replacements of every other file alone.
TEST_F(FileReplaceTest, AFaultForOneFileLeavesTheOthersAlone) {
    const std::string other = dir_.file("other.bin");
    const ScopedReplaceFault fault(file_, testing::FaultOf(testing::kReplaceFaults[0]));
    ReplaceFile(other, new_);
    EXPECT_EQ(ReadFile(other), new_);
    EXPECT_THROW(ReplaceFile(file_, new_), Error);
    EXPECT_EQ(ReadFile(file_), old_);
}

TEST_F(FileReplaceTest, ShortWritesStillWriteEverything) {
    const ScopedReplaceFault fault(
        [](ReplaceStep step, std::size_t) { return step == ReplaceStep::Write ? -4096 : 0; });
    ReplaceFile(file_, new_);
    EXPECT_EQ(ReadFile(file_), new_);
}

TEST_F(FileReplaceTest, ReadOnlyFilesAndNonFilesAreRefusedBeforeAnyWrite) {
    ::chmod(file_.c_str(), 0440);
    EXPECT_THROW(ReplaceFile(file_, new_), Error);
    EXPECT_EQ(ReadFile(file_), old_);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});

    std::filesystem::create_directory(dir_.file("folder"));
    EXPECT_THROW(ReplaceFile(dir_.file("folder"), new_), Error);
    EXPECT_THROW(ReplaceFile("", new_), Error);
    EXPECT_THROW(ReplaceFile(dir_.file("no/such/folder/fw.bin"), new_), Error);
}

TEST_F(FileReplaceTest, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string link = dir_.file("link.bin");
    std::filesystem::create_symlink(file_, link);
    ReplaceFile(link, new_);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(file_), new_);
}

TEST_F(FileReplaceTest, AMissingFileIsCreatedWithTheGivenMode) {
    const std::string fresh = dir_.file("out.bin");
    ReplaceFile(fresh, new_, 0600);
    EXPECT_EQ(ReadFile(fresh), new_);
    EXPECT_EQ(ModeOf(fresh), 0600u);
}

// An output whose devices and FIFOs are refused tells a FIFO that no program reads for what
// it is at once, and a device too (/dev takes no new file but root's, who hears that first),
// while a new name is written as usual; the default writes to the device as it is.
TEST_F(FileReplaceTest, AnOutputThatRefusesDevicesAndFifosTellsThemAtOnce) {
    const std::string fifo = dir_.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& out : {fifo, std::string("/dev/null")}) {
        SCOPED_TRACE(out);
        try {
            WriteOutputFile(out, new_, file_, SpecialOutput::Refused);
            ADD_FAILURE() << "written";
        } catch (const Error& refused) {
            const std::string told = refused.what();
            EXPECT_TRUE(told.starts_with("Cannot write " + out + ": ")) << told;
            if (out == fifo) {
                EXPECT_EQ(told, "Cannot write " + fifo + ": not a regular file");
            }
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    const std::string fresh = dir_.file("out.bin");
    WriteOutputFile(fresh, new_, file_, SpecialOutput::Refused);
    EXPECT_EQ(ReadFile(fresh), new_);
    WriteOutputFile("/dev/null", new_, file_);
}

// What a keeper installed for the changes is told: the content the file held, read while it
// is held, and the new one, once the new content is beside the file and before the rename;
// its refusal leaves the file and its folder as they were. A new file, and a change that
// writes what the file holds, are not told.
TEST(ChangeKeeperTest, IsToldTheHeldContentBeforeTheRenameAndItsRefusalWritesNothing) {
    testing::TempDir dir;
    const std::string file = dir.file("fw.bin");
    const std::vector<std::uint8_t> old = Bytes(3000, 1);
    const std::vector<std::uint8_t> changed = Bytes(2000, 9);
    WriteFile(file, old);
    std::vector<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> told;
    bool refuse = true;
    const ScopedChangeKeeper keeper([&](const std::string& name,
                                        std::span<const std::uint8_t> before,
                                        std::span<const std::uint8_t> after) {
        EXPECT_EQ(name, file);
        // Nothing is renamed yet: the file holds the old content.
        EXPECT_EQ(ReadFile(file), std::vector(before.begin(), before.end()));
        told.emplace_back(std::vector(before.begin(), before.end()),
                          std::vector(after.begin(), after.end()));
        if (refuse) throw Error("the keeper refuses");
    });
    EXPECT_THROW(ChangeFile(file, [&] { return changed; }), Error);
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(DirectoryEntries(dir.path()), std::vector<std::string>{"fw.bin"});
    refuse = false;
    ChangeFile(file, [&] { return changed; });
    ChangeFile(file, [&] { return changed; });
    ChangeFile(dir.file("new.bin"), [&] { return old; });
    EXPECT_EQ(ReadFile(file), changed);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], std::pair(old, changed));
}

}  // namespace
}  // namespace velmora
