// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora {

std::string StandardOutputFailure(std::ostream& standardOutput) {
    standardOutput.flush();
    const bool flushed = std::fflush(stdout) == 0;
    int reason = errno;  // set by the write the system refused, at any step
    if (flushed && !std::ferror(stdout) && standardOutput) return {};
    // A stream whose write failed earlier (a long answer) writes nothing more, so no write
    // here left a reason: a write of no bytes asks the descriptor for it (EBADF where it is not
    // open for writing, ENOSPC of /dev/full).
    if (reason == 0 && ::write(STDOUT_FILENO, "", 0) < 0) reason = errno;
    std::string failure = "Cannot write to standard output";
    if (reason != 0) failure += std::string(": ") + std::strerror(reason);
    return failure;
}

}  // namespace velmora
