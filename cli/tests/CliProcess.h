// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"

namespace velmora::cli {

// The built velmora-cli program, run as a process of its own: what a user runs, with the
// private scratch folder of main() and the real standard error, where any library's
// complaint would show. VELMORA_SCRATCH_DIR is set to `scratchSetting`; standard input is
// /dev/null.
class CliProcess {
  public:
    // `runner`: a program and its arguments that run velmora-cli in turn (such as setpriv
    // with another user's ids, or env with a locale), or none. `standardOutput`: a file that
    // standard output is opened on (/dev/full, say), in place of the one wait() reads back,
    // or kClosedOutput for none at all, as a shell's >&- leaves it.
    static constexpr std::string_view kClosedOutput = ">&-";
    CliProcess(const std::vector<std::string>& args, const std::string& scratchSetting,
               const std::vector<std::string>& runner = {}, const std::string& standardOutput = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Waits for the end and returns the exit status (128 + the signal number when a signal
    // ended it) and what was written. A run still going after kTimeLimitSeconds is killed
    // and fails the test, so a command that hangs cannot stall the suite.
    CliResult wait();

    // Ends the run at once with SIGKILL, as a crash would: nothing of the program runs
    // after it. wait() then tells 137.
    void kill();

    // Sends the run `signal`, as a user or the system would.
    void signal(int signal);

    static constexpr int kTimeLimitSeconds = 20;

  private:
    testing::TempDir outputs_;
    pid_t pid_ = -1;
};

CliResult RunCliProcess(const std::vector<std::string>& args, const std::string& scratchSetting,
                        const std::vector<std::string>& runner = {});

// The runner that makes velmora-cli run as the user `user` with the group `group` (its only
// group), through util-linux's setpriv; the caller must be root.
std::vector<std::string> AsUser(unsigned user, unsigned group);

}  // namespace velmora::cli
