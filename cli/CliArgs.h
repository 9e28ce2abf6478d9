// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"

namespace velmora::cli {

struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    std::map<std::string, std::string, std::less<>> values;  // option -> its value
    bool has(std::string_view flag) const;
    std::optional<std::string> value(std::string_view option) const;
};

// Splits a command's arguments into exactly `positionalCount` operands, the flags it
// allows and the options it allows that take the next argument as their value ("-o OUT");
// anything else is a UsageError.
ParsedArgs ParseArgs(CommandArgs args, std::size_t positionalCount,
                     std::initializer_list<std::string_view> allowedFlags = {},
                     std::initializer_list<std::string_view> valueOptions = {});

}  // namespace velmora::cli
