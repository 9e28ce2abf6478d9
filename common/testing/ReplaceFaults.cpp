// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testing/ReplaceFaults.h"

#include <cctype>
#include <cstring>

namespace velmora::testing {

// Turns a row of the fault table into the callback that injects it, and into the message and test
// name that go with it.
ReplaceFault FaultOf(const ReplaceFaultCase& c, Temporary temporary) {
    return [c, temporary](ReplaceStep step, std::size_t call) {
        // The planned fault comes before the short write: for "write call 3 of 4", calls 0 and 1
        // come back short and call 2 gives ENOSPC.
        if (step == c.step && call == c.call) return c.error;
        if (step == ReplaceStep::Create && temporary == Temporary::Named) return EOPNOTSUPP;
        if (step == ReplaceStep::Write && c.shortWrites) return -static_cast<int>(kShortWrite);
        return 0;
    };
}

std::string FailureMessage(const std::string& path, const ReplaceFaultCase& c) {
    return "Cannot write " + path + ": " + std::strerror(c.error);
}

std::string TestNameOf(const ReplaceFaultCase& c) {
    std::string name;
    bool upper = true;
    for (const char letter : c.name) {
        // A dropped character capitalises the next one kept: "write call 1 of 4" becomes
        // WriteCall1Of4.
        if (std::isalnum(static_cast<unsigned char>(letter)) == 0) {
            upper = true;
            continue;
        }
        name +=
            upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
        upper = false;
    }
    return name;
}

}  // namespace velmora::testing
