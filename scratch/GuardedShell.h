// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace velmora::scratch {

// The shell of one batch run, in a process group of its own (its id is the shell's process
// id), and the group's guard: a second process that kills the group as soon as this process
// ends, however it ends. The guard waits on a pipe whose only writer is this process, which
// the system closes when this process dies, a SIGKILL included; the encoder programs the
// shell starts belong to the group, so that none of them outlives the run. The shell runs
// nothing before the guard stands: a run killed in between ends the shell unstarted. Both
// are started afresh, the guard as the shell too; neither is a copy of this process.
class GuardedShell {
  public:
    // Starts argv[0] (the shell, by its path) with `envp`, standard input from /dev/null,
    // standard output on this process's standard error, every signal at its default and none
    // blocked. started() tells whether it could be started.
    GuardedShell(char* const argv[], char* const envp[]);
    // Ends the guard, if EndGuard has not.
    ~GuardedShell();
    GuardedShell(const GuardedShell&) = delete;
    GuardedShell& operator=(const GuardedShell&) = delete;

    bool started() const { return shell_ > 0; }
    // The shell's process id, which is the group's id too.
    pid_t shell() const { return shell_; }

    // Ends the guard and collects it. Called once the group is killed and before the shell is
    // collected: a guard must never signal a group id that another process may have taken.
    void EndGuard();

  private:
    pid_t shell_ = -1;
    pid_t guard_ = -1;
    int lifeline_ = -1;  // the write end of the guard's pipe
};

}  // namespace velmora::scratch
