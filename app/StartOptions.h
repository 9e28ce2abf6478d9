// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::app {

// What the command line asks of the desktop program: an answer and its exit status (help,
// version, a wrong option), or a run with the firmware file to open, if one is named.
struct StartOptions {
    std::optional<int> exitStatus;
    std::optional<std::string> file;  // the bytes as given: a name need not be UTF-8
};

// Reads the arguments (without the program's name). -h/--help and -v/--version print on
// `out` and answer 0; an unknown option, or more than one FILE, is told on `err` with the
// usage and answers 2. "--" ends the options. Read before the window, the single-instance
// lock or a display is touched, so these answers need none of them.
StartOptions ReadStartOptions(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err);

}  // namespace velmora::app
