#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

// Runs velmora-cli with its arguments (without the program name); returns the exit status:
// 0 success, 1 a failure reported on err, 2 wrong usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora::cli
