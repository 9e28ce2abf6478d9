// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scratch/ScratchDirectory.h"

namespace velmora::cli {

// Runs velmora-cli with its arguments (without the program name); returns the exit status:
// 0 success, 1 a failure reported on err, 2 wrong usage.
// Failures are raised by the commands (velmora::Error, UsageError) and printed here alone.
// Commands that need scratch files keep them in `scratch`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const scratch::Scratch& scratch);

// RunCli in a scratch folder of the run's own (see PrivateScratch), removed at the end
// however the command ends: what the velmora-cli program runs. A folder that cannot be
// removed is told on err; the exit status stays the command's.
int RunCliInPrivateScratch(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

}  // namespace velmora::cli
