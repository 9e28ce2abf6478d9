// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>
#include <string_view>

#include "cli/CliCommand.h"

namespace velmora::cli {

// A positional argument the command needs, shown in its help as `name` ("FILE").
CLI::Option* AddOperand(CLI::App& command, const std::string& name, std::string& value,
                        const std::string& help);

// A firmware file a command only reads, named `name` in its help ("FILE"): "-" is standard
// input.
CLI::Option* AddInputFile(CLI::App& command, const std::string& name, std::string& file);

// A positional argument that takes one of `choices`; anything else is refused as
// "LOGO: bot not in {boot,radio,radioback}".
CLI::Option* AddChoice(CLI::App& command, const std::string& name, std::string& value,
                       std::span<const std::string_view> choices, const std::string& help);

// The FILE a command changes: a file by its name; "-" is refused, as standard input and
// output cannot be changed in place.
CLI::Option* AddChangedFile(CLI::App& command, std::string& file, const std::string& help);

// The -o/--output OUT option: where a changed firmware file is written instead of FILE
// ("-" is refused as for FILE).
struct OutputOption {
    std::string path;
    CLI::Option* option = nullptr;

    // OUT when it was given, else `file`.
    std::string Or(const std::string& file) const;
    // Or's OUT, refused when it is `input`, another file the command reads (PICTURE,
    // NEWPAYLOAD, DONOR) that the image would be written over. An OUT that is FILE itself
    // is the change in place, whatever else it reads.
    std::string OrNotOver(const std::string& file, const std::string& input) const;
};
void AddOutputOption(CLI::App& command, OutputOption& output);

// --against ORIGINAL: the dump as it was read from the chip, which a changed image is held
// against; "-" reads it from standard input.
void AddAgainstOption(CLI::App& command, std::string& original);

// --json: the command's output as JSON.
void AddJsonFlag(CLI::App& command, bool& json);

// The arguments of a command that reads one firmware file and tells what it finds.
struct FileArgs {
    std::string file;
    bool json = false;
};

enum class JsonOutput { None, Offered };

// Defines FILE (a firmware file, "-" for standard input) and, when offered, --json on the
// command; returns what runs `run` with them.
CommandRun DefineFileCommand(CLI::App& command, JsonOutput json,
                             int (*run)(const FileArgs& args, CliRun io));

}  // namespace velmora::cli
