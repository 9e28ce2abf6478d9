#include "cli/tests/CliRunner.h"

#include <sstream>

#include "cli/RunCli.h"

namespace velmora::cli {

CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunCli(args, out, err);
    return {exit, out.str(), err.str()};
}

}  // namespace velmora::cli
