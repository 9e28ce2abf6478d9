// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunCli.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

#include "cli/ChunkCommands.h"
#include "cli/CliCommand.h"
#include "cli/FirmwareCommands.h"
#include "cli/GuiCommands.h"
#include "cli/LogoCommands.h"
#include "cli/PayloadCommands.h"
#include "cli/PrivateScratch.h"
#include "cli/TextEscape.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::cli {
namespace {

// "gui install" stands before "gui", so that the longer name is matched first.
constexpr std::array kCommands{
    &kCrcCommand,          &kCheckCommand,       &kChunksCommand,
    &kVerifyCommand,       &kSwCommand,          &kGuiInstallCommand,
    &kGuiCommand,          &kPayloadListCommand, &kPayloadExtractCommand,
    &kLogoExportCommand,   &kLogoReplaceCommand, &kChunkExtractCommand,
    &kChunkReplaceCommand, &kFixCrcCommand,      &kDiffCommand,
};

// The number of leading arguments that spell the command's name ("payload list" is two),
// or 0 when they do not.
std::size_t MatchedWords(const CliCommand& command, const std::vector<std::string>& args) {
    std::size_t words = 0;
    std::string_view rest = command.name;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        if (words >= args.size() || args[words] != word) return 0;
        ++words;
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    return words;
}

void PrintUsage(std::ostream& stream) {
    stream << "usage: velmora-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const CliCommand* command : kCommands) {
        stream << "  " << command->name << ' ' << command->synopsis << "\n      " << command->help
               << '\n';
    }
    stream << "  --help\n      print this help\n  --version\n      print the version\n";
}

struct FoundCommand {
    const CliCommand* command = nullptr;
    std::size_t words = 0;
};

FoundCommand FindCommand(const std::vector<std::string>& args) {
    for (const CliCommand* command : kCommands) {
        if (const std::size_t words = MatchedWords(*command, args); words > 0) {
            return {command, words};
        }
    }
    return {};
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const scratch::Scratch& scratch) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "velmora-cli " << VELMORA_VERSION << '\n';
        return 0;
    }
    const auto [command, words] = FindCommand(args);
    if (command == nullptr) {
        if (!args.empty()) {
            err << "velmora-cli: unknown command '" << PrintableText(args[0]) << "'\n";
        }
        PrintUsage(err);
        return 2;
    }
    try {
        return command->run(CommandArgs(args).subspan(words), CliRun{out, err, scratch});
    } catch (const UsageError& e) {
        err << "velmora-cli: " << PrintableText(e.what()) << "\nusage: velmora-cli "
            << command->name << ' ' << command->synopsis << '\n';
        return 2;
    } catch (const Trouble& e) {
        err << "velmora-cli: " << PrintableText(e.what()) << '\n';
        return 2;
    } catch (const std::exception& e) {
        // velmora::Error, and anything else (out of memory, say): a failure told in one line
        // rather than an abort that would leave the run's scratch folder behind.
        // Messages name files as the user gave them: escaped as chunk texts are, so that a
        // name with a line break or bytes no terminal shows stays one readable line.
        err << "velmora-cli: " << PrintableText(e.what()) << '\n';
        return 1;
    }
}

int RunCliInPrivateScratch(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    int exit = 0;
    {
        // The scratch directory is decided once, here, from the environment.
        PrivateScratch folder(scratch::Scratch::FromEnvironment());
        if (const std::optional<std::string> notice = scratch::TakeScratchNotice()) {
            err << "velmora-cli: " << PrintableText(*notice) << '\n';
        }
        exit = RunCli(args, out, err, folder.scratch());
        if (const std::string problem = folder.finish(); !problem.empty()) {
            err << "velmora-cli: " << PrintableText(problem) << '\n';
        }
    }
    scratch::RemoveStandInScratchDir();
    return exit;
}

}  // namespace velmora::cli
