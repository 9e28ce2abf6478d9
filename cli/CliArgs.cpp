// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArgs.h"

#include <algorithm>
#include <iterator>

namespace velmora::cli {

bool ParsedArgs::has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> ParsedArgs::value(std::string_view option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ParsedArgs ParseArgs(CommandArgs args, std::size_t positionalCount,
                     std::initializer_list<std::string_view> allowedFlags,
                     std::initializer_list<std::string_view> valueOptions) {
    ParsedArgs parsed;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (std::find(valueOptions.begin(), valueOptions.end(), *arg) != valueOptions.end()) {
            if (std::next(arg) == args.end())
                throw UsageError("option '" + *arg + "' needs a value");
            if (!parsed.values.emplace(*arg, *std::next(arg)).second) {
                throw UsageError("option '" + *arg + "' given twice");
            }
            ++arg;
        } else if (arg->starts_with("--")) {
            if (std::find(allowedFlags.begin(), allowedFlags.end(), *arg) == allowedFlags.end()) {
                throw UsageError("unknown option '" + *arg + "'");
            }
            parsed.flags.push_back(*arg);
        } else {
            parsed.positional.push_back(*arg);
        }
    }
    if (parsed.positional.size() != positionalCount) {
        throw UsageError("expected " + std::to_string(positionalCount) + " argument(s), got " +
                         std::to_string(parsed.positional.size()));
    }
    return parsed;
}

}  // namespace velmora::cli
