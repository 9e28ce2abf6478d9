// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FlashCheckCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "common/Error.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "flashcheck/FlashCheck.h"
#include "originals/KeptOriginal.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

struct FlashCheckArgs {
    std::string file;
    std::string against;
    bool json = false;
};

// Exit status 0 ready to flash, 1 not ready, 2 trouble: a file that cannot be read, or no
// original to hold it against.
int RunFlashCheck(const FlashCheckArgs& args, CliRun io) {
    if (args.file == kStandardStream && args.against == kStandardStream) {
        throw UsageError("standard input can be only one of FILE and ORIGINAL");
    }
    const firmware::Image image = ImageOfInput(args.file, io.in);
    // The original given, else the one the store of originals kept of FILE's content.
    const std::optional<firmware::Image> kept =
        args.against.empty() ? originals::KeptOriginalOf(image) : std::nullopt;
    if (args.against.empty() && !kept) {
        throw Error("an original is needed to tell whether " + args.file +
                    " is ready to flash: the store of originals does not know its content; give "
                    "the dump as it was read from the chip with --against ORIGINAL");
    }
    const firmware::Image original = kept ? *kept : ImageOfInput(args.against, io.in);
    const scratch::Scratch& scratch = io.scratch();
    decoder::UnpackDecoderLibrary(scratch, payloads::EmbeddedResources());
    decoder::Mpeg2Decoder decoder(scratch.Dir());
    const std::vector<flashcheck::FlashCheck> checks =
        flashcheck::CheckBeforeFlashing(image, original, decoder, payloads::EmbeddedResources());
    const bool ready = flashcheck::ReadyToFlash(checks);
    if (args.json) {
        std::vector<JsonObject> objects;
        for (const flashcheck::FlashCheck& check : checks) {
            objects.push_back(JsonObject()
                                  .text("check", check.name)
                                  .boolean("passed", check.passed)
                                  .text("why", check.why));
        }
        io.out << JsonObject().boolean("ready", ready).objects("checks", objects).str() << '\n';
    } else {
        for (const flashcheck::FlashCheck& check : checks) {
            io.out << flashcheck::FlashCheckLine(check) << '\n';
        }
        io.out << flashcheck::FlashCheckSummary(checks) << '\n';
    }
    return ready ? 0 : 1;
}

CommandRun DefineFlashCheck(CLI::App& command) {
    auto args = std::make_shared<FlashCheckArgs>();
    AddInputFile(command, "FILE", args->file);
    AddAgainstOption(command, args->against);
    AddJsonFlag(command, args->json);
    return [args](CliRun io) { return RunFlashCheck(*args, io); };
}

}  // namespace

const CliCommand kFlashCheckCommand{
    "flashcheck", "FILE [--against ORIGINAL] [--json]",
    "tell whether FILE is ready to flash, checked against ORIGINAL, the dump as it was read: "
    "one line per check and a summary; exit status 0 ready, 1 not ready, 2 trouble",
    DefineFlashCheck};

}  // namespace velmora::cli
