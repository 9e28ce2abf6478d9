// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/GuardedShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace velmora::scratch {
namespace {

// Both processes are started without a copy of this one (posix_spawn, not fork): a copy of
// the window, or of a program that has encoded stills in-process, costs milliseconds each
// time, and the window has threads that a copy would not have.

// The shell first runs this line: it waits for the word on descriptor 3, then becomes the
// shell of the batch with the arguments given. The end of the pipe instead, this process
// gone before the guard stood, ends it unstarted.
constexpr const char* kAwaitTheWord = "read -r word <&3 || exit 127; exec 3<&-; exec \"$0\" \"$@\"";
constexpr int kWordFd = 3;
// The guard reads its standard input, a pipe only this process writes, to its end, then
// kills the group ($1).
constexpr const char* kGuardGroup = "read -r word; kill -s KILL -- -\"$1\"";

class SpawnSettings {
  public:
    SpawnSettings() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&files);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // Starts `program` with `args`; the process id, or -1.
    pid_t Spawn(const char* program, const std::vector<std::string>& args, char* const envp[]) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = -1;
        return ::posix_spawn(&pid, program, &files, &attributes, argv.data(), envp) == 0 ? pid : -1;
    }

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t files;
};

// The shell leads a group of its own and runs with standard input from /dev/null, standard
// output on standard error and the word's pipe as descriptor 3. A window program may ignore
// or block signals such as SIGPIPE; the encoder pipeline relies on them, so the shell starts
// with every signal at its default and none blocked.
pid_t StartShell(char* const argv[], char* const envp[], int word) {
    SpawnSettings settings;
    sigset_t every;
    sigset_t none;
    sigfillset(&every);
    sigemptyset(&none);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                                       POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&settings.attributes, 0);
    posix_spawnattr_setsigdefault(&settings.attributes, &every);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawn_file_actions_addopen(&settings.files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&settings.files, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&settings.files, word, kWordFd);
    std::vector<std::string> args{argv[0], "-c", kAwaitTheWord};
    for (char* const* arg = argv; *arg != nullptr; ++arg) args.emplace_back(*arg);
    return settings.Spawn(argv[0], args, envp);
}

// The guard holds none of the program's files but its pipe, and every signal stays blocked:
// only SIGKILL ends it otherwise. It runs as the shell (by the path `shell`), named
// velmora-guard: out of a killall of the program's name, which it is there to survive.
pid_t StartGuard(const char* shell, char* const envp[], int lifeline, pid_t group) {
    SpawnSettings settings;
    sigset_t every;
    sigfillset(&every);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setsigmask(&settings.attributes, &every);
    posix_spawn_file_actions_adddup2(&settings.files, lifeline, STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&settings.files, STDERR_FILENO + 1);
    return settings.Spawn(
        shell, {"velmora-guard", "-c", kGuardGroup, "velmora-guard", std::to_string(group)}, envp);
}

void Collect(pid_t process) {
    while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The pipe's read end, moved off descriptor 3 where it landed there: a descriptor put onto
// itself would keep its close-on-exec mark.
int OffTheWordFd(int fd) {
    if (fd != kWordFd) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kWordFd + 1);
    ::close(fd);
    return moved;
}

}  // namespace

GuardedShell::GuardedShell(char* const argv[], char* const envp[]) {
    int lifeline[2];
    int go[2];
    if (::pipe2(lifeline, O_CLOEXEC) != 0) return;
    if (::pipe2(go, O_CLOEXEC) != 0) {
        ::close(lifeline[0]);
        ::close(lifeline[1]);
        return;
    }
    go[0] = OffTheWordFd(go[0]);
    // The group is there before anything may signal it: posix_spawn returns once the shell
    // has been started in it.
    const pid_t shell = go[0] >= 0 ? StartShell(argv, envp, go[0]) : -1;
    const pid_t guard = shell > 0 ? StartGuard(argv[0], envp, lifeline[0], shell) : -1;
    if (go[0] >= 0) ::close(go[0]);
    ::close(lifeline[0]);
    const char word = '\n';
    const bool guarded = guard > 0 && ::write(go[1], &word, 1) == 1;
    // Without the word the shell ends unstarted.
    ::close(go[1]);
    if (guard > 0) {
        guard_ = guard;
        lifeline_ = lifeline[1];
    } else {
        ::close(lifeline[1]);
    }
    if (!guarded) {
        EndGuard();
        if (shell > 0) Collect(shell);
        return;
    }
    shell_ = shell;
}

GuardedShell::~GuardedShell() {
    EndGuard();
}

void GuardedShell::EndGuard() {
    if (guard_ <= 0) return;
    // Killed before its pipe ends, so that it never signals the group.
    ::kill(guard_, SIGKILL);
    Collect(guard_);
    ::close(lifeline_);
    guard_ = -1;
    lifeline_ = -1;
}

}  // namespace velmora::scratch
