// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora {

std::string StandardOutputFailure(std::ostream& standardOutput) {
    standardOutput.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;  // set by the write the system refused, at any step
    if (flushed && !std::ferror(stdout) && standardOutput) return {};
    std::string failure = "Cannot write to standard output";
    if (reason != 0) failure += std::string(": ") + std::strerror(reason);
    return failure;
}

}  // namespace velmora
