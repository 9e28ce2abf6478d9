// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "common/FileReplace.h"

namespace velmora::testing {

// A write call that comes back short puts at most this many bytes: a firmware image of
// 2 MiB then goes in four calls.
inline constexpr std::size_t kShortWrite = 512 * 1024;

// One way the replacement of a firmware file fails part-way: `step` fails with `error` (for
// Write, the call numbered `call`), after write calls that each came back short when
// `shortWrites` is set.
struct ReplaceFaultCase {
    std::string_view name;
    ReplaceStep step;
    std::size_t call;
    int error;
    bool shortWrites;
};

// Each step of a replacement in turn, each write call of a 2 MiB image among them.
inline constexpr ReplaceFaultCase kReplaceFaults[] = {
    {"create", ReplaceStep::Create, 0, ENOSPC, false},
    {"the one write call", ReplaceStep::Write, 0, EIO, false},
    {"write call 1 of 4", ReplaceStep::Write, 0, EIO, true},
    {"write call 2 of 4, after a short one", ReplaceStep::Write, 1, ENOSPC, true},
    {"write call 3 of 4", ReplaceStep::Write, 2, ENOSPC, true},
    {"write call 4 of 4, the tail", ReplaceStep::Write, 3, EFBIG, true},
    {"flush", ReplaceStep::Flush, 0, EIO, false},
    {"rename", ReplaceStep::Rename, 0, EBUSY, false},
};

// Where a replacement writes the new content: an unnamed file, or a hidden named one as on a
// file system without unnamed files.
enum class Temporary { Unnamed, Named };

// Test parameters print as their names.
inline void PrintTo(const ReplaceFaultCase& c, std::ostream* out) {
    *out << c.name;
}

// The fault of `c`, for ScopedReplaceFault.
ReplaceFault FaultOf(const ReplaceFaultCase& c, Temporary temporary = Temporary::Unnamed);

// What the failed write of `path` reports.
std::string FailureMessage(const std::string& path, const ReplaceFaultCase& c);

// The case's name as a test name: letters and digits only.
std::string TestNameOf(const ReplaceFaultCase& c);

}  // namespace velmora::testing
