#include "cli/RunCli.h"

#include <algorithm>
#include <array>

#include "cli/CliCommand.h"
#include "cli/FirmwareCommands.h"
#include "common/Error.h"

namespace velmora::cli {
namespace {

constexpr std::array kCommands{
    &CrcCommand,
    &CheckCommand,
    &ChunksCommand,
    &VerifyCommand,
};

void PrintUsage(std::ostream& stream) {
    stream << "usage: velmora-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const CliCommand* command : kCommands) {
        stream << "  " << command->name << ' ' << command->synopsis << "\n      " << command->help
               << '\n';
    }
    stream << "  --help\n      print this help\n";
}

const CliCommand* FindCommand(const std::vector<std::string>& args) {
    if (args.empty()) return nullptr;
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const CliCommand* c) { return c->name == args[0]; });
    return found == kCommands.end() ? nullptr : *found;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(out);
        return 0;
    }
    const CliCommand* command = FindCommand(args);
    if (command == nullptr) {
        if (!args.empty()) err << "velmora-cli: unknown command '" << args[0] << "'\n";
        PrintUsage(err);
        return 2;
    }
    try {
        return command->run(CommandArgs(args).subspan(1), CliOutput{out, err});
    } catch (const UsageError& e) {
        err << "velmora-cli: " << e.what() << "\nusage: velmora-cli " << command->name << ' '
            << command->synopsis << '\n';
        return 2;
    } catch (const Error& e) {
        err << "velmora-cli: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace velmora::cli
