// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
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

}  // namespace

int main(int argc, char** argv) {
    // A signal the caller ignores (nohup's SIGHUP) stays ignored.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (std::signal(signal, EndOnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int exit = velmora::cli::RunCliInPrivateScratch(args, std::cin, std::cout, std::cerr);
    if (endingSignal != 0) {
        std::cout.flush();
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return exit;
}
