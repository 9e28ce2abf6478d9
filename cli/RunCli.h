// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace velmora::cli {

// Runs velmora-cli with its arguments (without the program name) and returns the exit
// status: 0 success, 1 a negative answer (check, verify, diff, fixcrc), 2 trouble (wrong
// usage, a file that cannot be read, a refused change, a failed write), told on io.err.
// Failures are raised by the commands (velmora::Error, UsageError) and told here alone.
// Commands that need scratch files keep them in io.scratch.
int RunCli(const std::vector<std::string>& args, const CliRun& io);

// RunCli with a scratch folder of the run's own (see PrivateScratch), made when a command
// first needs a scratch file and removed at the end however the command ends: what the
// velmora-cli program runs. A folder that cannot be removed is told on err; the exit
// status stays the command's.
int RunCliInPrivateScratch(const std::vector<std::string>& args, int in, std::ostream& out,
                           std::ostream& err);

}  // namespace velmora::cli
