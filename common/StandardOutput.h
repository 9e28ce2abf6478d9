// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

namespace velmora {

// Flushes what a program wrote to `standardOutput` (the process's standard output, through
// C's stdout) and tells whether the system took all of it: "" when it did, else "Cannot
// write to standard output" and the reason, which is errno as the refused write left it:
// the caller clears errno before the writes it checks; where no write was left to refuse,
// the descriptor's own (a closed standard output's EBADF). Output the system refused (a full
// disk, say) is trouble, not success.
std::string StandardOutputFailure(std::ostream& standardOutput);

}  // namespace velmora
