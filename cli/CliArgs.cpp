#include "cli/CliArgs.h"

#include <algorithm>

namespace velmora::cli {

bool ParsedArgs::has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

ParsedArgs ParseArgs(CommandArgs args, std::size_t positionalCount,
                     std::initializer_list<std::string_view> allowedFlags) {
    ParsedArgs parsed;
    for (const std::string& arg : args) {
        if (arg.starts_with("--")) {
            if (std::find(allowedFlags.begin(), allowedFlags.end(), arg) == allowedFlags.end()) {
                throw UsageError("unknown option '" + arg + "'");
            }
            parsed.flags.push_back(arg);
        } else {
            parsed.positional.push_back(arg);
        }
    }
    if (parsed.positional.size() != positionalCount) {
        throw UsageError("expected " + std::to_string(positionalCount) + " argument(s), got " +
                         std::to_string(parsed.positional.size()));
    }
    return parsed;
}

}  // namespace velmora::cli
