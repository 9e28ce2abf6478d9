// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/RunAndWait.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "scratch/GuardedShell.h"
#include "scratch/ScratchDirectory.h"

extern char** environ;

namespace velmora::scratch {
namespace {

// An empty PATH entry means the current directory; without an inherited PATH the system's
// standard search path stands in, so the batch never runs programs from wherever we are.
std::string inheritedSearchPath() {
    if (const char* path = std::getenv("PATH"); path != nullptr && *path != '\0') return path;
    std::string standard(::confstr(_CS_PATH, nullptr, 0), '\0');
    ::confstr(_CS_PATH, standard.data(), standard.size());
    standard.pop_back();  // confstr counts the terminating NUL
    return standard;
}

std::vector<std::string> batchEnvironment(const std::string& scratchDir) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("PATH=")) variables.emplace_back(*entry);
    }
    variables.push_back("PATH=" + scratchDir + ":" + inheritedSearchPath());
    return variables;
}

// The process group of the batch that runs, 0 when none does; a signal handler reads it.
std::atomic<pid_t> runningGroup{0};
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr int kDefaultTimeLimitSeconds = 60;
// How often the time limit and a stop request are looked at while the batch runs; its end
// itself wakes the wait at once where the system tells it through a process descriptor.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// Without a process descriptor the end is looked for this often.
constexpr auto kFallbackPollInterval = std::chrono::milliseconds(2);

// A descriptor that becomes readable when the process ends (pidfd); -1 where the system has
// none.
struct ProcessEndNotice {
    explicit ProcessEndNotice(pid_t process)
        : fd(static_cast<int>(::syscall(SYS_pidfd_open, process, 0))) {}
    ~ProcessEndNotice() {
        if (fd >= 0) ::close(fd);
    }
    ProcessEndNotice(const ProcessEndNotice&) = delete;
    ProcessEndNotice& operator=(const ProcessEndNotice&) = delete;
    int fd;
};

// Waits for the process's end, at most `interval`.
void AwaitEnd(int endNotice, std::chrono::milliseconds interval) {
    if (endNotice < 0) {
        std::this_thread::sleep_for(kFallbackPollInterval);
        return;
    }
    pollfd wait{endNotice, POLLIN, 0};
    ::poll(&wait, 1, static_cast<int>(interval.count()));
}

[[noreturn]] void ThrowStopped() {
    throw BatchStopped("The encoder was stopped; the firmware file is unchanged");
}

void KillGroup(pid_t group) {
    ::kill(-group, SIGKILL);
}

// Kills the batch's group, ends its guard and collects the shell; returns the shell's wait
// status. The shell is collected last: until then its process id, the group's, is nobody
// else's.
int EndGroup(GuardedShell& batch) {
    KillGroup(batch.shell());
    runningGroup = 0;
    batch.EndGuard();
    int status = 0;
    while (::waitpid(batch.shell(), &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Waits for the batch's end or its time limit, whichever comes first; the group is killed
// when the limit or a stop request ends the run. Nothing of the group outlives the run.
int waitForExit(GuardedShell& batch) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(BatchTimeLimit());
    const ProcessEndNotice endNotice(batch.shell());
    for (;;) {
        // Told without collecting the shell, which EndGroup does.
        siginfo_t ended{};
        const int looked =
            ::waitid(P_PID, static_cast<id_t>(batch.shell()), &ended, WEXITED | WNOHANG | WNOWAIT);
        if (looked < 0 && errno != EINTR) {
            EndGroup(batch);
            return -1;
        }
        if (looked == 0 && ended.si_pid == batch.shell()) break;
        if (stopRequested || std::chrono::steady_clock::now() > deadline) {
            EndGroup(batch);
            if (stopRequested.exchange(false)) ThrowStopped();
            throw BatchTimedOut("The encoder ran longer than " + std::to_string(BatchTimeLimit()) +
                                " s and was stopped (VELMORA_ENCODER_TIMEOUT sets the limit in "
                                "seconds); the firmware file is unchanged");
        }
        AwaitEnd(endNotice.fd, kPollInterval);
    }
    // The shell has ended; a program it left running in the background goes too.
    const int status = EndGroup(batch);
    if (stopRequested.exchange(false)) ThrowStopped();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

int RunAndWait(const Scratch& scratch, const std::string& batchFile) {
    std::vector<std::string> environment = batchEnvironment(scratch.Dir());
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string shell = "/bin/sh";
    std::string script = batchFile;
    char* const argv[] = {shell.data(), script.data(), nullptr};

    stopRequested = false;
    GuardedShell batch(argv, envp.data());
    if (!batch.started()) return -1;
    runningGroup = batch.shell();
    return waitForExit(batch);
}

int BatchTimeLimit() {
    const char* setting = std::getenv("VELMORA_ENCODER_TIMEOUT");
    if (setting == nullptr) return kDefaultTimeLimitSeconds;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(setting, &end, 10);
    const bool whole = end != setting && *end == '\0' && errno == 0;
    return whole && seconds >= 1 && seconds <= 24 * 3600 ? static_cast<int>(seconds)
                                                         : kDefaultTimeLimitSeconds;
}

bool StopRunningBatch() noexcept {
    const pid_t group = runningGroup.load();
    if (group == 0) return false;
    stopRequested = true;
    KillGroup(group);
    return true;
}

}  // namespace velmora::scratch
