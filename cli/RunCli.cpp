// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunCli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <ranges>

#include "cli/ChunkCommands.h"
#include "cli/CliCommand.h"
#include "cli/FirmwareCommands.h"
#include "cli/FlashCheckCommand.h"
#include "cli/GuiCommands.h"
#include "cli/GuiLibraryCommands.h"
#include "cli/LogoCommands.h"
#include "cli/OriginalsCommands.h"
#include "cli/PayloadCommands.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/LocaleEncoding.h"
#include "common/TextEscape.h"
#include "originals/OriginalStore.h"
#include "scratch/PrivateScratch.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::cli {
namespace {

// "gui install", "gui import" and "gui list" stand before "gui": a run of one of them parses
// "gui" too, and the longer name is the command that runs.
// clang-format off
constexpr std::array kCommands{
    &kCrcCommand,          &kCheckCommand,       &kChunksCommand,
    &kVerifyCommand,       &kSwCommand,          &kGuiInstallCommand,
    &kGuiImportCommand,    &kGuiListCommand,
    &kGuiCommand,          &kPayloadListCommand, &kPayloadExtractCommand,
    &kLogoExportCommand,   &kLogoReplaceCommand, &kChunkExtractCommand,
    &kChunkReplaceCommand, &kFixCrcCommand,      &kDiffCommand,
    &kFlashCheckCommand, &kOriginalsCommand,    &kRevertCommand,
};

// The commands that change a firmware file: each keeps what the file held in the store of
// originals before it writes, unless --no-keep is given.
constexpr std::array kChangingCommands{
    &kGuiInstallCommand, &kLogoReplaceCommand, &kChunkReplaceCommand,
    &kFixCrcCommand,     &kRevertCommand,
};
// clang-format on

constexpr std::string_view kProgram = "velmora-cli";

constexpr std::string_view kExitStatus =
    "exit status:\n"
    "  0  success\n"
    "  1  a negative answer: check rejects the file, verify finds a wrong CRC or no chunk,\n"
    "     diff finds a difference, fixcrc leaves a CRC it cannot repair or finds no chunk\n"
    "  2  trouble: wrong usage, a file that cannot be read, a change refused or a write that\n"
    "     failed\n";

void PrintOverview(std::ostream& stream) {
    stream << "usage: " << kProgram << " COMMAND [ARGS]\n\ncommands:\n";
    for (const CliCommand* command : kCommands) {
        stream << "  " << command->name << ' ' << command->synopsis << "\n      " << command->help
               << '\n';
    }
    stream << "\noptions:\n"
              "  -h, --help\n      print this help; after a command, the command's own help\n"
              "  --version\n      print the version\n"
              "  --\n      ends the options: every argument after it is a file or a name\n\n"
              "FILE - reads the firmware file from standard input (the commands that only "
              "read);\nOUT - writes to standard output.\n\n"
           << kExitStatus;
}

// The commands of one run, each defined on its subcommand ("payload list" on "list" under
// "payload"), with what runs it.
class CommandLine {
  public:
    CommandLine()
        : app_(std::string(kProgram) + ": receiver firmware images", std::string(kProgram)) {
        formatter_->label("Usage", "usage");
        app_.formatter(formatter_);
        app_.set_version_flag("--version", std::string(kProgram) + " " + VELMORA_VERSION);
        app_.require_subcommand(1);
        for (const CliCommand* command : kCommands) {
            CLI::App& subcommand = Subcommand(command->name);
            subcommand.description(std::string(command->help));
            runs_.push_back({&subcommand, command->define(subcommand)});
            if (std::ranges::find(kChangingCommands, command) != kChangingCommands.end()) {
                subcommand.add_flag("--no-keep", noKeep_,
                                    "change the file without keeping what it held in the "
                                    "store of originals");
            }
        }
        // A word that only groups commands ("payload") needs one of them.
        for (const auto& [name, group] : subcommands_) {
            const bool runs =
                std::ranges::any_of(runs_, [&](const auto& r) { return r.first == group; });
            if (!runs) group->require_subcommand(1);
        }
    }

    CLI::App& app() { return app_; }

    // Whether the run changes files without keeping their originals.
    bool noKeep() const { return noKeep_; }

    // The command the parsed arguments name.
    const CommandRun* Chosen() const {
        for (const auto& [subcommand, run] : runs_) {
            if (subcommand->parsed()) return &run;
        }
        return nullptr;
    }

    // The usage line of a command.
    std::string Usage(const CLI::App* command, const std::string& path) const {
        return formatter_->make_usage(command, path);
    }

    // The innermost command the arguments reached, and its words after the program's name.
    std::pair<const CLI::App*, std::string> Reached() const {
        const CLI::App* reached = &app_;
        std::string path(kProgram);
        while (!reached->get_subcommands().empty()) {
            reached = reached->get_subcommands().front();
            path += ' ' + reached->get_name();
        }
        return {reached, path};
    }

  private:
    CLI::App& Subcommand(std::string_view name) {
        CLI::App* parent = &app_;
        std::string path;
        for (const auto word : std::views::split(name, ' ')) {
            path += (path.empty() ? "" : " ") + std::string(word.begin(), word.end());
            CLI::App*& found = subcommands_[path];
            if (found == nullptr)
                found = parent->add_subcommand(std::string(word.begin(), word.end()));
            parent = found;
        }
        return *parent;
    }

    std::shared_ptr<CLI::Formatter> formatter_ = std::make_shared<CLI::Formatter>();
    CLI::App app_;
    std::map<std::string, CLI::App*> subcommands_;
    std::vector<std::pair<CLI::App*, CommandRun>> runs_;
    bool noKeep_ = false;
};

// What keeps the originals of the files the run changes: the store of the user's, each
// change named by the command's words ("gui install").
ChangeKeeper KeeperOf(const CommandLine& line) {
    const std::string path = line.Reached().second;
    const std::string command = path.substr(std::min(path.size(), kProgram.size() + 1));
    return [command](const std::string& file, std::span<const std::uint8_t> before,
                     std::span<const std::uint8_t> after) {
        try {
            originals::KeepOriginal(file, before, after, command);
        } catch (const Error& refusal) {
            throw Error(std::string(refusal.what()) + " (--no-keep changes it without keeping)");
        }
    };
}

// Where a command was required and none was named ("velmora-cli frobnicate", "velmora-cli
// payload"): the word given, if any, and the commands that could stand there.
std::optional<std::string> MissingCommand(const CommandLine& line) {
    const auto [reached, path] = line.Reached();
    if (reached->get_require_subcommand_min() == 0) return std::nullopt;
    std::string known;
    for (const CLI::App* command : reached->get_subcommands([](const CLI::App*) { return true; })) {
        known += (known.empty() ? "" : ", ") + command->get_name();
    }
    const std::string group = path.substr(std::min(path.size(), kProgram.size() + 1));
    const std::string commands =
        (group.empty() ? std::string("the commands") : "the commands of " + group) + ": " + known;
    const std::vector<std::string> rest = reached->remaining();
    const auto word =
        std::ranges::find_if(rest, [](const std::string& w) { return !w.starts_with('-'); });
    if (word == rest.end()) return "a command is required (" + commands + ")";
    return "unknown command \"" + (group.empty() ? "" : group + ' ') + *word + "\" (" + commands +
           ")";
}

int TellUsageError(const CommandLine& line, std::string_view message, const CliRun& io) {
    const auto [reached, path] = line.Reached();
    std::ostream& err = io.err;
    err << kProgram << ": " << io.shown(message) << '\n' << line.Usage(reached, path);
    if (reached->get_parent() != nullptr)
        err << "'" << path << " --help' tells more\n";
    else
        err << "'" << kProgram << " --help' lists the commands\n";
    return 2;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const CliRun& io) {
    if (args.empty()) {
        PrintOverview(io.err);
        return 2;
    }
    CommandLine line;
    const CommandRun* run = nullptr;
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        line.app().parse(reversed);
        run = line.Chosen();
    } catch (const CLI::CallForHelp&) {
        const auto [reached, path] = line.Reached();
        if (reached == &line.app()) {
            PrintOverview(io.out);
        } else {
            io.out << line.app().help();
        }
        return 0;
    } catch (const CLI::CallForVersion& version) {
        io.out << version.what() << '\n';
        return 0;
    } catch (const CLI::RequiredError& e) {
        const std::optional<std::string> missing = MissingCommand(line);
        return TellUsageError(line, missing ? *missing : std::string(e.what()), io);
    } catch (const CLI::ParseError& e) {
        return TellUsageError(line, e.what(), io);
    }
    std::optional<ScopedChangeKeeper> keeper;
    if (!line.noKeep()) keeper.emplace(KeeperOf(line));
    try {
        return (*run)(io);
    } catch (const UsageError& e) {
        return TellUsageError(line, e.what(), io);
    } catch (const std::exception& e) {
        // velmora::Error, and anything else (out of memory, say): trouble told in one line
        // rather than an abort that would leave the run's scratch folder behind.
        // Messages name files as the user gave them: escaped as the terminal needs, so that
        // a name with a line break or bytes no terminal shows stays one readable line.
        io.err << kProgram << ": " << io.shown(e.what()) << '\n';
        return 2;
    }
}

int RunCliInPrivateScratch(const std::vector<std::string>& args, int in, std::ostream& out,
                           std::ostream& err) {
    int exit = 0;
    {
        // The scratch directory is decided once, here, from the environment.
        const scratch::Scratch directory = scratch::Scratch::FromEnvironment();
        const TextEncoding terminal = UserLocaleEncoding();
        std::optional<scratch::PrivateScratch> folder;
        const ScratchSource scratch = [&]() -> const scratch::Scratch& {
            if (!folder) {
                folder.emplace(directory, "cli-");
                // Making the folder decides where the scratch directory is: a stand-in for
                // one that cannot be used is told once, before the command goes on.
                if (const std::optional<std::string> notice = scratch::TakeScratchNotice()) {
                    err << kProgram << ": " << TerminalText(*notice, terminal) << '\n';
                }
            }
            return folder->scratch();
        };
        exit = RunCli(args, CliRun{in, out, err, scratch, terminal});
        if (folder) {
            if (const std::string problem = folder->finish(); !problem.empty()) {
                err << kProgram << ": " << TerminalText(problem, terminal) << '\n';
            }
        }
    }
    scratch::RemoveStandInScratchDir();
    return exit;
}

}  // namespace velmora::cli
