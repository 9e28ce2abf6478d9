#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"

namespace velmora::cli {

struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    bool has(std::string_view flag) const;
};

// Splits a command's arguments into exactly `positionalCount` operands and the flags it
// allows; anything else is a UsageError.
ParsedArgs ParseArgs(CommandArgs args, std::size_t positionalCount,
                     std::initializer_list<std::string_view> allowedFlags = {});

}  // namespace velmora::cli
