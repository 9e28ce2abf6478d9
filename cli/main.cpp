// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "common/StandardOutput.h"
#include "scratch/RunAndWait.h"

namespace {

// The signal that ended the encoder of this run, if one did.
volatile std::sig_atomic_t endingSignal = 0;

// SIGTERM, SIGINT or SIGHUP while the encoder runs end its whole process group at once; the
// run then cleans up its scratch folder and ends on the signal as it always did. At any
// other moment the signal ends the run at once: the next run removes its scratch folder.
extern "C" void EndOnSignal(int signal) {
    if (velmora::scratch::StopRunningBatch()) {
        endingSignal = signal;
        return;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Descriptors 0, 1 and 2 that the caller closed are opened on /dev/null, so that no file the
// run opens takes one of their numbers (and is read as standard input, or written to as
// standard output). Returns standard input's descriptor, or -1 when it was closed: reading
// "-" then fails as reading a closed descriptor does. A closed standard output is opened
// for reading only: writing to it fails with EBADF, as writing to the closed descriptor
// would, and an answer written there is trouble (exit status 2), not lost in silence.
int OpenStandardDescriptors() {
    int input = STDIN_FILENO;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == STDIN_FILENO) input = -1;
        const int null = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    // A signal the caller ignores (nohup's SIGHUP) stays ignored.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (std::signal(signal, EndOnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
    const int input = OpenStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    int exit = velmora::cli::RunCliInPrivateScratch(args, input, std::cout, std::cerr);
    // A command that already failed (a binary output to "-" among them) has told its trouble.
    errno = 0;
    if (const std::string failure = velmora::StandardOutputFailure(std::cout);
        !failure.empty() && exit != 2) {
        std::cerr << "velmora-cli: " << failure << '\n';
        exit = 2;
    }
    if (endingSignal != 0) {
        std::cout.flush();
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return exit;
}
