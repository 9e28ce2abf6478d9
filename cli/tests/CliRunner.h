#pragma once

#include <string>
#include <vector>

namespace velmora::cli {

struct CliResult {
    int exit = -1;
    std::string out;
    std::string err;
};

CliResult Cli(const std::vector<std::string>& args);

}  // namespace velmora::cli
