// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/TextEscape.h"
#include "scratch/ScratchDirectory.h"

namespace CLI {
class App;
}

namespace velmora::cli {

// Wrong usage of a command found after its arguments were parsed: told with the command's
// usage, and the tool exits with 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The run's scratch directory, made when a command first asks for it: most commands need
// no scratch file, and a folder made and removed for nothing took a good part of a verify.
using ScratchSource = std::function<const scratch::Scratch&()>;

// What a command runs with: standard input (a descriptor: a read that fails is told with
// its reason), the two output streams, the run's scratch directory and what the terminal
// shows of file names.
struct CliRun {
    int in;
    std::ostream& out;
    std::ostream& err;
    const ScratchSource& scratch;
    TextEncoding terminal = TextEncoding::Ascii;

    // A file name, or a message naming files, as the terminal shows it (TerminalText).
    std::string shown(std::string_view text) const { return TerminalText(text, terminal); }
};

// A command with its arguments parsed: runs it and returns the exit status.
using CommandRun = std::function<int(CliRun io)>;

// One command of velmora-cli: its words ("payload list"), the synopsis of its arguments and
// one line of help for the overview, and the function that defines its arguments and options
// on its own subcommand and returns what runs it with the values parsed into them.
struct CliCommand {
    std::string_view name;
    std::string_view synopsis;
    std::string_view help;
    CommandRun (*define)(CLI::App& command);
};

}  // namespace velmora::cli
