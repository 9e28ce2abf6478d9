// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/Error.h"
#include "common/StopRequest.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::scratch {

// Runs the batch file with /bin/sh and waits for it to end, for at most BatchTimeLimit()
// seconds. The batch runs in a process group of its own, which ends with the run: when the
// program is killed outright too, its guard kills the group (GuardedShell). It sees the
// inherited environment with the scratch directory first in PATH, so the encoder programs
// unpacked there are found by their bare names, reads /dev/null as its standard input and
// writes what it prints to the program's standard error (the program's standard output
// carries only its own results). Returns the exit status (0..255), 128 + the signal number
// when a signal ended it, or -1 when it could not be started or waited for. A missing or
// unreadable batch file is reported by the shell itself, as a non-zero exit status. Raises
// velmora::Error, before anything is started, when the scratch directory is refused;
// BatchTimedOut when the time limit ended the run and BatchStopped when StopRunningBatch did,
// its whole process group killed either way.
int RunAndWait(const Scratch& scratch, const std::string& batchFile);

// The encoder's time limit in seconds: VELMORA_ENCODER_TIMEOUT when it holds a whole number
// from 1 on, else 60.
int BatchTimeLimit();

class BatchTimedOut : public Error {
  public:
    using Error::Error;
};

class BatchStopped : public WorkStopped {
  public:
    using WorkStopped::WorkStopped;
};

// Kills the process group of the batch that runs, if one does, and makes its RunAndWait
// raise BatchStopped; returns whether one ran. Safe to call from a signal handler: a
// program that ends on a signal stops the encoder with it.
bool StopRunningBatch() noexcept;

}  // namespace velmora::scratch
