#include <iostream>
#include <string>
#include <vector>

#include "cli/RunCli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::cli::RunCliInPrivateScratch(args, std::cout, std::cerr);
}
