// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/testing/TestFiles.h"
#include "scratch/RunAndWait.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ProcessGroups.h"
#include "scratch/tests/ScopedEnv.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;

// The batch files live in the scratch directory, as the encoder run writes them there.
std::string writeBatch(std::string_view text) {
    const std::string batch = scratch::Scratch::FromEnvironment().Path("con669.bat");
    velmora::testing::WriteFile(batch, text);
    return batch;
}

void writeProgram(const std::string& path, std::string_view text) {
    velmora::testing::WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

struct StatusCase {
    std::string_view script;
    int status;
};

constexpr StatusCase kStatuses[] = {
    {"exit 0\n", 0},
    {"exit 3\n", 3},
    {"exit 255\n", 255},
    {"kill -9 $$\n", 128 + 9},
    {"kill -TERM $$\n", 128 + 15},
};

// Each run also collects every process it started: none is left, not even a dead one.
TEST_F(ScratchTest, ReturnsTheExitStatusOrSignal) {
    for (const StatusCase& expected : kStatuses) {
        SCOPED_TRACE(expected.script);
        EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(), writeBatch(expected.script)),
                  expected.status);
        const pid_t left = ::waitpid(-1, nullptr, WNOHANG);
        const int error = errno;
        EXPECT_EQ(left, -1);
        EXPECT_EQ(error, ECHILD);
    }
}

// The encoder programs unpacked into the scratch directory must win over any program of the
// same name on the inherited PATH.
TEST_F(ScratchTest, FindsProgramsInTheScratchDirectoryFirst) {
    const fs::path elsewhere = temp_.path() / "bin";
    fs::create_directory(elsewhere);
    writeProgram((elsewhere / "hello").string(), "#!/bin/sh\nexit 6\n");
    ScopedEnv path("PATH", elsewhere.string() + ":" + std::getenv("PATH"));
    writeProgram(scratch::Scratch::FromEnvironment().Dir() + "hello", "#!/bin/sh\nexit 5\n");

    EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(), writeBatch("hello\n")), 5);
}

TEST_F(ScratchTest, FindsSystemProgramsWithoutAnInheritedPath) {
    ScopedEnv path("PATH", std::nullopt);
    EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(), writeBatch("cat /dev/null\n")), 0);
}

// Points this process's standard input at a file with text in it, so a batch that
// inherited it instead of reading /dev/null would notice.
class StdinFromFile {
  public:
    explicit StdinFromFile(const std::string& path) : saved_(::dup(STDIN_FILENO)) {
        const int file = ::open(path.c_str(), O_RDONLY);
        ::dup2(file, STDIN_FILENO);
        ::close(file);
    }
    ~StdinFromFile() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    StdinFromFile(const StdinFromFile&) = delete;
    StdinFromFile& operator=(const StdinFromFile&) = delete;

  private:
    int saved_;
};

TEST_F(ScratchTest, StandardInputIsDevNull) {
    const std::string input = temp_.file("input.txt");
    velmora::testing::WriteFile(input, "typed by nobody\n");
    StdinFromFile stdinFromFile(input);

    EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(),
                         writeBatch("test \"$(readlink /proc/$$/fd/0)\" = /dev/null\n")),
              0);
}

// A batch file that is not there is the shell's to report: its status is non-zero, not the
// -1 kept for a shell that could not be started at all.
TEST_F(ScratchTest, MissingBatchFileGivesNonZeroStatus) {
    EXPECT_GT(RunAndWait(scratch::Scratch::FromEnvironment(),
                         scratch::Scratch::FromEnvironment().Path("con668.bat")),
              0);
}

// An encoder that never ends is stopped at the time limit with its whole process group, the
// shell, the program it waits on and one it left in the background alike.
TEST_F(ScratchTest, ABatchPastItsTimeLimitIsEndedWithItsWholeGroup) {
    const ScopedEnv limit("VELMORA_ENCODER_TIMEOUT", "1");
    const std::string pidFile = temp_.file("pid");
    const auto start = std::chrono::steady_clock::now();
    try {
        RunAndWait(scratch::Scratch::FromEnvironment(),
                   writeBatch("echo $$ >" + pidFile + "; sleep 100 & sleep 100\n"));
        ADD_FAILURE() << "the run was not stopped";
    } catch (const BatchTimedOut& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The encoder ran longer than 1 s and was stopped (VELMORA_ENCODER_TIMEOUT sets "
                  "the limit in seconds); the firmware file is unchanged");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(testing::GroupLives(testing::NumberIn(pidFile)));
}

TEST_F(ScratchTest, TheTimeLimitIsSixtySecondsUnlessSetToAWholeNumber) {
    struct Case {
        std::optional<std::string> setting;
        int seconds;
    };
    const Case cases[] = {{std::nullopt, 60}, {"5", 5},  {"0", 60}, {"-3", 60},
                          {"2.5", 60},        {"x", 60}, {"", 60},  {"86400", 86400}};
    for (const Case& c : cases) {
        const ScopedEnv limit("VELMORA_ENCODER_TIMEOUT", c.setting);
        EXPECT_EQ(BatchTimeLimit(), c.seconds) << c.setting.value_or("(unset)");
    }
}

// A stop (a signal to the program) ends the run and its group at once.
TEST_F(ScratchTest, AStopEndsTheRunAndItsGroupAtOnce) {
    EXPECT_FALSE(StopRunningBatch());
    const std::string pidFile = temp_.file("pid");
    std::thread stopper([&] {
        const pid_t shell = testing::NumberIn(pidFile);
        EXPECT_TRUE(StopRunningBatch());
        EXPECT_GE(shell, 1);
    });
    EXPECT_THROW(RunAndWait(scratch::Scratch::FromEnvironment(),
                            writeBatch("echo $$ >" + pidFile + "; sleep 100\n")),
                 BatchStopped);
    stopper.join();
    EXPECT_FALSE(testing::GroupLives(testing::NumberIn(pidFile)));
    // The next run is not stopped by the stop of the last.
    EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(), writeBatch("exit 0\n")), 0);
}

// A program killed outright (SIGKILL: nothing of its own runs any more) while its batch
// encodes takes the batch with it: the shell and the encoder at the end of its pipeline, which
// is no child of the killed program and lives in a process group of its own.
TEST_F(ScratchTest, ABatchEndsWithTheProgramKilledWhileItRuns) {
    const std::string pidFile = temp_.file("encoder.pid");
    const std::string batch =
        writeBatch("echo $$ >" + pidFile + ".shell\nsleep 300 | sleep 300 &\necho $! >" + pidFile +
                   "\nwait\n");
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) ::_exit(RunAndWait(scratch::Scratch::FromEnvironment(), batch));
    const pid_t shell = testing::NumberIn(pidFile + ".shell");
    const pid_t encoder = testing::NumberIn(pidFile);
    // Descriptors that tell the end of these very processes, whatever number is reused.
    const int shellEnd = static_cast<int>(::syscall(SYS_pidfd_open, shell, 0));
    const int encoderEnd = static_cast<int>(::syscall(SYS_pidfd_open, encoder, 0));
    ASSERT_GE(shellEnd, 0);
    ASSERT_GE(encoderEnd, 0);

    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    constexpr int kPatienceMs = 20'000;
    bool outlived = false;
    for (const int end : {shellEnd, encoderEnd}) {
        pollfd ended{end, POLLIN, 0};
        outlived = outlived || ::poll(&ended, 1, kPatienceMs) != 1;
        ::close(end);
    }
    EXPECT_FALSE(outlived) << "a process of the batch outlived the killed program";
    if (outlived) ::kill(-shell, SIGKILL);  // the group is still the batch's: one of it lives
}

// What the batch prints goes to the program's standard error, never its standard output.
TEST_F(ScratchTest, WhatTheBatchPrintsGoesToStandardError) {
    EXPECT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(),
                         writeBatch("test \"$(readlink /proc/$$/fd/1)\" = "
                                    "\"$(readlink /proc/$$/fd/2)\"\n")),
              0);
}

// No process of a run is a copy of the program: a copy of a program that holds much memory
// (the window, or one that has encoded stills in-process) takes milliseconds to make. The
// batch notes what each of the program's children runs while it runs, the guard included,
// and the guard is told by its name.
TEST_F(ScratchTest, NoProcessOfARunIsACopyOfTheProgram) {
    const std::string seen = temp_.file("children");
    ASSERT_EQ(RunAndWait(scratch::Scratch::FromEnvironment(),
                         writeBatch("for child in $(cat /proc/$PPID/task/*/children); do\n"
                                    "  echo \"$(readlink /proc/$child/exe) "
                                    "$(tr '\\0' ' ' </proc/$child/cmdline)\"\n"
                                    "done >" +
                                    seen + "\n")),
              0);
    const std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(seen);
    const std::string children(bytes.begin(), bytes.end());
    EXPECT_NE(children.find(" velmora-guard "), std::string::npos) << children;
    EXPECT_EQ(children.find(fs::read_symlink("/proc/self/exe").string() + " "), std::string::npos)
        << children;
}

}  // namespace
}  // namespace velmora::scratch
