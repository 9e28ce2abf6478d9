#pragma once

#include <string>

namespace velmora::scratch {

// Runs the batch file with /bin/sh and waits for it to end, without a time limit. The batch
// sees the inherited environment with the scratch directory first in PATH, so the encoder
// programs unpacked there are found by their bare names, and reads /dev/null as its
// standard input. Returns the exit status (0..255), 128 + the signal number when a signal
// ended it, or -1 when it could not be started or waited for. A missing or unreadable batch
// file is reported by the shell itself, as a non-zero exit status. Raises velmora::Error,
// before anything is started, when the scratch directory is refused.
int RunAndWait(const std::string& batchFile);

}  // namespace velmora::scratch
