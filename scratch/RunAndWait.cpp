#include "scratch/RunAndWait.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "scratch/UPath.h"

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

    bool stdinFromDevNull() {
        return ok_ && ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null",
                                                         O_RDONLY, 0) == 0;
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
    bool defaultSignals() {
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        return ok_ && ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               ::posix_spawnattr_setflags(&attributes_,
                                          POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

int waitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

int RunAndWait(const std::string& batchFile) {
    std::vector<std::string> environment = batchEnvironment(ScratchDir());
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string shell = "/bin/sh";
    std::string script = batchFile;
    char* const argv[] = {shell.data(), script.data(), nullptr};

    SpawnActions actions;
    SpawnAttributes attributes;
    if (!actions.stdinFromDevNull() || !attributes.defaultSignals()) return -1;
    pid_t child = 0;
    if (::posix_spawn(&child, shell.c_str(), actions.get(), attributes.get(), argv, envp.data()) !=
        0) {
        return -1;
    }
    return waitForExit(child);
}

}  // namespace velmora::scratch
