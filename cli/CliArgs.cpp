// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArgs.h"

#include <memory>
#include <vector>

#include "cli/StandardStreams.h"
#include "common/FileReplace.h"

namespace velmora::cli {

// Puts operands and options on a CLI11 command so that commands share their wording and checks.
// AddOperand is the base on which the input file, choice and changed file helpers build. CLI11
// keeps the references it is given and writes through them while parsing, so the targets must stay
// in place until then; DefineFileCommand ensures this with a shared struct held by the closure it
// returns.
CLI::Option* AddOperand(CLI::App& command, const std::string& name, std::string& value,
                        const std::string& help) {
    // The operand's name says what it is: no type name beside it in the help.
    return command.add_option(name, value, help)->required()->type_name("");
}

CLI::Option* AddInputFile(CLI::App& command, const std::string& name, std::string& file) {
    return AddOperand(command, name, file, "the firmware file, - for standard input");
}

CLI::Option* AddChoice(CLI::App& command, const std::string& name, std::string& value,
                       std::span<const std::string_view> choices, const std::string& help) {
    const std::vector<std::string> names(choices.begin(), choices.end());
    return AddOperand(command, name, value, help)->check(CLI::IsMember(names));
}

namespace {

// "-" where a firmware file is changed: told rather than taken as a file named "-".
std::string NotAStandardStream(const std::string& value) {
    // CLI11 reads an empty string from a check as acceptance and any other text as the error
    // message.
    if (value != "-") return {};
    return "- is no file: a changed firmware image is written to a file by its name";
}

}  // namespace

CLI::Option* AddChangedFile(CLI::App& command, std::string& file, const std::string& help) {
    return AddOperand(command, "FILE", file, help)->check(NotAStandardStream);
}

std::string OutputOption::Or(const std::string& file) const {
    // Meaningful only after parsing, and only once AddOutputOption has set option, which is null
    // before that. The pointer belongs to the CLI::App, which must still exist here.
    return option->count() > 0 ? path : file;
}

std::string OutputOption::OrNotOver(const std::string& file, const std::string& input) const {
    const std::string out = Or(file);
    if (input != kStandardStream && !IsTheSameFile(out, file)) RequireNotTheInput(out, input);
    return out;
}

void AddOutputOption(CLI::App& command, OutputOption& output) {
    output.option =
        command.add_option("-o,--output", output.path, "write the changed image to OUT, not FILE")
            ->type_name("OUT")
            ->check(NotAStandardStream);
}

void AddAgainstOption(CLI::App& command, std::string& original) {
    command
        .add_option("--against", original, "the original: the dump as it was read from the chip")
        ->type_name("ORIGINAL");
}

void AddJsonFlag(CLI::App& command, bool& json) {
    command.add_flag("--json", json, "print JSON: one line an object");
}

CommandRun DefineFileCommand(CLI::App& command, JsonOutput json,
                             int (*run)(const FileArgs& args, CliRun io)) {
    auto args = std::make_shared<FileArgs>();
    AddInputFile(command, "FILE", args->file);
    // Without the flag, args->json keeps its default of false.
    if (json == JsonOutput::Offered) AddJsonFlag(command, args->json);
    return [args, run](CliRun io) { return run(*args, io); };
}

}  // namespace velmora::cli
