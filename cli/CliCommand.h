// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scratch/ScratchDirectory.h"

namespace velmora::cli {

// Wrong usage of a command: the usage is printed and the tool exits with 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Trouble of a command whose exit status 1 is a negative answer (diff: the files differ): a
// file it cannot read is told, and the tool exits with 2.
class Trouble : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a command runs with: its two output streams and the run's scratch directory.
struct CliRun {
    std::ostream& out;
    std::ostream& err;
    const scratch::Scratch& scratch;
};

using CommandArgs = std::span<const std::string>;

// One command of velmora-cli: its word, the synopsis of its arguments, one line of help
// and the function that runs it and returns the exit status.
struct CliCommand {
    std::string_view name;
    std::string_view synopsis;
    std::string_view help;
    int (*run)(CommandArgs args, CliRun io);
};

}  // namespace velmora::cli
