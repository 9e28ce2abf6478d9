// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/FirmwareChanges.h"
#include "cli/tests/SmallTmpfs.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/StandInEncoder.h"
#include "scratch/tests/ProcessGroups.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

namespace fs = std::filesystem;

class CliEncoderProcess : public ::testing::Test {
  protected:
    velmora::testing::TempDir temp_;
    std::string scratch_ = temp_.file("scratch");
    std::string file_ = temp_.file("fw.bin");
    std::string pidFile_ = temp_.file("encoder.pgid");
    // An encoder that never ends; it notes its process group first.
    logo::testing::StandInEncoder encoder_{
        temp_.path() / "stand-in", "cut -d' ' -f5 /proc/$$/stat >" + pidFile_ + "; sleep 1000"};
};

// SIGTERM, SIGINT or SIGHUP to velmora-cli while the encoder runs end the encoder's whole
// process group with it; the run removes its scratch folder and ends on the signal.
TEST_F(CliEncoderProcess, ASignalEndsTheEncoderWithTheRun) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        WriteFile(file_, ReadFile(SamplePath("delta")));
        fs::remove(pidFile_);
        CliProcess run({"logo", "replace", file_, "boot", ChangePicture()}, scratch_);
        const pid_t group = scratch::testing::NumberIn(pidFile_);
        ASSERT_GT(group, 1);
        ASSERT_TRUE(scratch::testing::GroupLives(group));
        run.signal(signal);
        const CliResult result = run.wait();
        EXPECT_EQ(result.exit, 128 + signal) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(scratch::testing::GroupLives(group));
        EXPECT_EQ(ReadFile(file_), ReadFile(SamplePath("delta")));
        EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{});
    }
}

// An encoder that never ends is stopped at the time limit: the run says so and writes
// nothing.
TEST_F(CliEncoderProcess, AnEncoderPastTheTimeLimitIsStoppedAndTold) {
    const scratch::ScopedEnv limit("VELMORA_ENCODER_TIMEOUT", "1");
    WriteFile(file_, ReadFile(SamplePath("delta")));
    const CliResult result =
        RunCliProcess({"logo", "replace", file_, "boot", ChangePicture()}, scratch_);
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err,
              "velmora-cli: The encoder ran longer than 1 s and was stopped "
              "(VELMORA_ENCODER_TIMEOUT sets the limit in seconds); the firmware file is "
              "unchanged\n");
    EXPECT_FALSE(scratch::testing::GroupLives(scratch::testing::NumberIn(pidFile_)));
    EXPECT_EQ(ReadFile(file_), ReadFile(SamplePath("delta")));
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{});
}

// What the encoder prints reaches standard error: the version line stays the only line on
// standard output.
TEST_F(CliEncoderProcess, WhatTheEncoderPrintsGoesToStandardError) {
    encoder_.Runs("head -c 100000 /dev/zero | tr '\\000' 'e'; echo; " +
                  logo::testing::WritesStill(mpeg2lib::testing::SampleStills()[0].stream));
    WriteFile(file_, ReadFile(SamplePath("delta")));
    const CliResult result =
        RunCliProcess({"logo", "replace", file_, "boot", ChangePicture()}, scratch_);
    ASSERT_EQ(result.exit, 0) << result.err.substr(0, 200);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
    EXPECT_TRUE(result.out.starts_with(" logo Version")) << result.out.substr(0, 80);
    EXPECT_NE(result.err.find(std::string(100000, 'e')), std::string::npos);
}

// A scratch directory on a file system mounted noexec, and mjpegtools missing: each is told
// for what it is, before anything runs, naming what to do about it.
TEST(CliEncoderSurroundings, WhatKeepsTheEncoderFromRunningIsNamed) {
    velmora::testing::TempDir temp;
    const std::string file = temp.file("fw.bin");
    WriteFile(file, ReadFile(SamplePath("delta")));
    const std::vector<std::string> replace{"logo", "replace", file, "boot", ChangePicture()};
    {
        SmallTmpfs noexec(16 << 20, MS_NOEXEC);
        if (noexec.mounted()) {
            const std::string scratch = noexec.file("scratch");
            for (const auto& args :
                 {replace, std::vector<std::string>{"logo", "export", file, "boot",
                                                    temp.file("boot.png")}}) {
                const CliResult result = RunCliProcess(args, scratch);
                EXPECT_EQ(result.exit, 2);
                EXPECT_NE(result.err.find("does not allow running programs"), std::string::npos)
                    << result.err;
                EXPECT_NE(result.err.find("VELMORA_SCRATCH_DIR"), std::string::npos);
            }
        } else {
            std::cout << "noexec scratch directory not tried: " << noexec.whyNot() << '\n';
        }
    }
    const scratch::ScopedEnv noMjpegtools("PATH", "/nonexistent");
    const CliResult result = RunCliProcess(replace, temp.file("scratch"));
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err,
              "velmora-cli: The encoder cannot run: jpeg2yuv is not on the search path (PATH); it "
              "comes with the Debian package mjpegtools\n");
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
}

}  // namespace
}  // namespace velmora::cli
