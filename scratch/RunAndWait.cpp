// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/RunAndWait.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

class SpawnActions {
  public:
    SpawnActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    // Standard input from /dev/null, standard output to the program's standard error.
    bool redirect() {
        return ok_ &&
               ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                  0) == 0 &&
               ::posix_spawn_file_actions_adddup2(&actions_, STDERR_FILENO, STDOUT_FILENO) == 0;
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

class SpawnAttributes {
  public:
    SpawnAttributes() { ok_ = ::posix_spawnattr_init(&attributes_) == 0; }
    ~SpawnAttributes() {
        if (ok_) ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // A window program may ignore or block signals such as SIGPIPE; the encoder pipeline
    // relies on them, so the batch starts with every signal at its default and none blocked.
    // It leads a process group of its own, so that the shell, jpeg2yuv and the encoder can be
    // ended together.
    bool defaultSignalsInOwnGroup() {
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        return ok_ && ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               ::posix_spawnattr_setpgroup(&attributes_, 0) == 0 &&
               ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF |
                                                            POSIX_SPAWN_SETSIGMASK |
                                                            POSIX_SPAWN_SETPGROUP) == 0;
    }
    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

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

// Waits for the batch's end or its time limit, whichever comes first; the group is killed
// when the limit or a stop request ends the run. Nothing of the group outlives the run.
int waitForExit(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(BatchTimeLimit());
    const ProcessEndNotice endNotice(child);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended < 0 && errno != EINTR) {
            KillGroup(child);
            runningGroup = 0;
            return -1;
        }
        if (ended == child) break;
        if (stopRequested || std::chrono::steady_clock::now() > deadline) {
            KillGroup(child);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            runningGroup = 0;
            if (stopRequested.exchange(false)) ThrowStopped();
            throw BatchTimedOut("The encoder ran longer than " + std::to_string(BatchTimeLimit()) +
                                " s and was stopped (VELMORA_ENCODER_TIMEOUT sets the limit in "
                                "seconds); the firmware file is unchanged");
        }
        AwaitEnd(endNotice.fd, kPollInterval);
    }
    // The shell has ended; a program it left running in the background goes too.
    KillGroup(child);
    runningGroup = 0;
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

    SpawnActions actions;
    SpawnAttributes attributes;
    if (!actions.redirect() || !attributes.defaultSignalsInOwnGroup()) return -1;
    stopRequested = false;
    pid_t child = 0;
    if (::posix_spawn(&child, shell.c_str(), actions.get(), attributes.get(), argv, envp.data()) !=
        0) {
        return -1;
    }
    runningGroup = child;
    return waitForExit(child);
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
