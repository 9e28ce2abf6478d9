// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/GuardedShell.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

namespace velmora::scratch {
namespace {

// The window has threads, and a fork copies only the calling one: between the fork and
// the shell's exec, or the guard's end, the children call async-signal-safe functions only.

// Reads one byte: 1 when one came, 0 at the end of the pipe, -1 on an error.
ssize_t ReadByte(int fd) {
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got;
}

// A window program may ignore or block signals such as SIGPIPE; the encoder pipeline relies
// on them, so the batch starts with every signal at its default and none blocked.
void DefaultSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The shell's side: it leads its group, waits for the word that the guard stands (the end
// of the pipe instead means that the run has ended), then becomes the shell.
[[noreturn]] void RunOnceGuarded(int go, char* const argv[], char* const envp[]) {
    ::setpgid(0, 0);
    if (ReadByte(go) != 1) ::_exit(127);
    DefaultSignals();
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing < 0) ::_exit(127);
    if (nothing != STDIN_FILENO) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// The guard's side: it holds none of the program's files but its pipe, waits for the pipe's
// end and kills the group. Every signal stays blocked: only SIGKILL ends it otherwise. A name
// of its own keeps it out of a killall of the program's name, which it is there to survive.
[[noreturn]] void GuardGroup(int lifeline, pid_t group) {
    ::prctl(PR_SET_NAME, "velmora-guard");
    if (lifeline != STDIN_FILENO) ::dup2(lifeline, STDIN_FILENO);
    ::close_range(STDERR_FILENO + 1, UINT_MAX, 0);
    ReadByte(STDIN_FILENO);
    ::kill(-group, SIGKILL);
    ::_exit(0);
}

void Collect(pid_t process) {
    while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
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
    // No handler of the program may run in a child before the child has reset them.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t shell = ::fork();
    if (shell == 0) {
        ::close(lifeline[0]);
        ::close(lifeline[1]);
        ::close(go[1]);
        RunOnceGuarded(go[0], argv, envp);
    }
    // The group is there before anything may signal it.
    const bool grouped = shell > 0 && ::setpgid(shell, shell) == 0;
    const pid_t guard = grouped ? ::fork() : -1;
    if (guard == 0) {
        ::close(go[0]);
        ::close(go[1]);
        ::close(lifeline[1]);
        GuardGroup(lifeline[0], shell);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(lifeline[0]);
    ::close(go[0]);
    const char word = 1;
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
