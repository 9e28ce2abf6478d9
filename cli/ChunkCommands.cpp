// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk workbench: what modders otherwise do with a hex editor and a CRC tool.
#include "cli/ChunkCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/ChunkRows.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "common/TextEscape.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkSelect.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageDiff.h"
#include "originals/KeptOriginal.h"

namespace velmora::cli {
namespace {

// Defines the commands that extract a chunk, replace its payload, repair stored CRCs and compare
// two images. Each Define function registers operands and flags on a CLI11 command with references
// into a shared argument struct, then returns a closure that holds the struct, so the parsed
// values are still there when the command runs. The Run functions load the images, leave the
// format work to the firmware namespace and turn its result into output and an exit status. The
// two that change a file go through ChangeFile, whose callback supplies the new image, and read
// FILE even when the result goes to OUT.
constexpr const char* kChunkHelp = "a chunk's name, as chunks lists it, or its offset (0x...)";

struct ExtractArgs {
    std::string file;
    std::string chunk;
    std::string out;
    bool payload = false;
};

int RunChunkExtract(const ExtractArgs& args, CliRun io) {
    const firmware::Image image = ImageOfInput(args.file, io.in);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const firmware::ChunkEntry& chunk = firmware::SelectChunk(chain, args.chunk, args.file);
    const std::vector<std::uint8_t> bytes = firmware::ChunkBytes(
        image, chunk, args.payload ? firmware::ChunkPart::Payload : firmware::ChunkPart::Whole);
    WriteOutput(args.out, bytes, args.file, io.out);
    return 0;
}

struct ReplaceArgs {
    std::string file;
    std::string chunk;
    // The name of the file with the new payload, not its bytes; - stands for standard input.
    std::string payload;
    OutputOption output;
    // False lets the chunk grow over erased flash only; a refusal then names the flag that sets
    // this.
    bool overwriteTail = false;
};

int RunChunkReplace(const ReplaceArgs& args, CliRun io) {
    const std::string& file = args.file;
    const std::string out = args.output.OrNotOver(file, args.payload);
    const std::vector<std::uint8_t> payload = firmware::ReadNewPayload(
        args.payload, args.payload == kStandardStream ? std::optional(io.in) : std::nullopt);
    RequireChangeable(out);
    ChangeFile(out, [&] {
        const firmware::Image image = firmware::ImageOfFile(file);
        const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
        const firmware::ChunkEntry& chunk = firmware::SelectChunk(chain, args.chunk, file);
        try {
            return firmware::ImageWithChunkPayload(image, chain, chunk, payload,
                                                   args.overwriteTail
                                                       ? firmware::GrowOver::Anything
                                                       : firmware::GrowOver::ErasedFlash);
        } catch (const firmware::GrowsOverData& refusal) {
            throw Error(std::string(refusal.what()) + " (--overwrite-tail writes over them)");
        }
    });
    // The chunk as it now stands, read back from what was written.
    const firmware::Image written = firmware::ImageOfFile(out);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(written);
    std::vector<TableRow> row{ChunkRow(firmware::SelectChunk(chain, args.chunk, out))};
    WriteTable(io.out, row);
    return 0;
}

// Every wrong CRC of the chain repaired; a chunk whose Length runs past the end of the file
// is told and left alone (exit status 1, after the others are repaired). With nothing to
// repair FILE is not written at all; OUT always is, so that it never holds an older run's
// image. A file without a single chunk gets verify's answer. A repair may hide a bad read of
// the chip: with the original, each failing chunk still as it was read is told on stderr;
// without it, that a failing CRC can mean one, once, when anything is repaired.
struct FixCrcArgs {
    std::string file;
    OutputOption output;
    bool dryRun = false;
    std::string against;
};

int RunFixCrc(const FixCrcArgs& args, CliRun io) {
    const std::string& file = args.file;
    const std::string out = args.output.Or(file);
    std::optional<firmware::Image> original =
        args.against.empty() ? std::nullopt : std::optional(ImageOfInput(args.against, io.in));
    // Without --against, the original the store of originals kept of the file's content; a
    // store that cannot be read knows none.
    if (!original) {
        try {
            original = originals::KeptOriginalOf(firmware::ImageOfFile(file));
        } catch (const Error&) {
        }
    }
    firmware::RepairedCrcs found;
    std::vector<firmware::ChunkEntry> readFailing;
    const auto repaired = [&] {
        const firmware::Image image = firmware::ImageOfFile(file);
        found = firmware::RepairCrcs(image);
        if (original) readFailing = firmware::FailingAsRead(image, *original);
        return found.bytes;
    };
    // FILE in place is written only when something needs repair, which a first reading
    // tells; OUT is written in any case, read once, under its hold.
    if (args.dryRun || out == file) repaired();
    if (!args.dryRun && (out != file || !found.repairs.empty())) ChangeFile(out, repaired);
    if (found.chunkCount == 0) {
        io.err << "velmora-cli: " << io.shown(file) << ": no chunk found\n";
        return 1;
    }
    for (const firmware::CrcRepair& repair : found.repairs) {
        io.out << firmware::RepairLine(repair) << '\n';
    }
    if (found.repairs.empty() && found.pastTheEnd.empty()) io.out << "every CRC matches\n";
    if (!original && !found.repairs.empty()) {
        io.err << "velmora-cli: " << io.shown(file) << ": " << firmware::kRepairMayHideBadRead
               << " (--against ORIGINAL tells which chunks were read failing)\n";
    }
    for (const firmware::ChunkEntry& entry : readFailing) {
        io.err << "velmora-cli: " << io.shown(file) << ": " << firmware::SuspectReadLine(entry)
               << '\n';
    }
    for (const firmware::ChunkEntry& entry : found.pastTheEnd) {
        io.err << "velmora-cli: " << io.shown(file) << ": " << firmware::PastTheEndLine(entry)
               << '\n';
    }
    return found.pastTheEnd.empty() ? 0 : 1;
}

// The fields are copied because texts takes a span of std::string. A chunk without a first
// difference gets null for it.
JsonObject DiffJson(const firmware::ChunkDiff& chunk) {
    const std::vector<std::string> fields(chunk.fields.begin(), chunk.fields.end());
    return JsonObject()
        .number("offset", chunk.offset)
        .text("name", chunk.name)
        .text("status", firmware::StatusName(chunk.status))
        .texts("fields", fields)
        .number("payload_bytes_differ", chunk.payloadBytesDiffer)
        .numberOrNull("first_difference", chunk.firstDifference);
}

// Exit status as cmp and diff have it: 0 the same, 1 different, 2 trouble.
struct DiffArgs {
    std::string a;
    std::string b;
    bool json = false;
};

// Only 0 and 1 are returned here; trouble leaves as an exception, and the UsageError below ends in
// status 2.
int RunDiff(const DiffArgs& args, CliRun io) {
    // Standard input can be read to its end only once, so a second image would find nothing left.
    // The test needs both operands and therefore waits until parsing is done.
    if (args.a == kStandardStream && args.b == kStandardStream) {
        throw UsageError("standard input can be only one of A and B");
    }
    const firmware::Image a = ImageOfInput(args.a, io.in);
    const firmware::Image b = ImageOfInput(args.b, io.in);
    const firmware::ImageDiff diff = firmware::DiffImages(a, b);
    // JSON lists every chunk of the diff, the equal ones included, while the text form below skips
    // those and ends with a summary.
    if (args.json) {
        std::vector<JsonObject> chunks;
        for (const firmware::ChunkDiff& chunk : diff.chunks) chunks.push_back(DiffJson(chunk));
        io.out << JsonObject()
                      .objects("chunks", chunks)
                      .number("outside_bytes_differ", diff.outsideBytesDiffer)
                      .str()
               << '\n';
        return diff.Same() ? 0 : 1;
    }
    for (const firmware::ChunkDiff& chunk : diff.chunks) {
        if (chunk.status == firmware::ChunkDifference::Same) continue;
        io.out << firmware::OffsetHex(chunk.offset) << ' ' << PrintableText(chunk.name) << ' '
               << firmware::DifferenceText(chunk, {"only in A", "only in B"}) << '\n';
    }
    io.out << firmware::DiffSummary(diff) << '\n';
    return diff.Same() ? 0 : 1;
}

// CLI11 fills positionals in the order they are added, so these calls fix the order FILE, CHUNK,
// OUT.
CommandRun DefineChunkExtract(CLI::App& command) {
    auto args = std::make_shared<ExtractArgs>();
    AddInputFile(command, "FILE", args->file);
    AddOperand(command, "CHUNK", args->chunk, kChunkHelp);
    AddOperand(command, "OUT", args->out, "the file to write, - for standard output");
    command.add_flag("--payload", args->payload, "the payload alone, without the header");
    return [args](CliRun io) { return RunChunkExtract(*args, io); };
}

CommandRun DefineChunkReplace(CLI::App& command) {
    auto args = std::make_shared<ReplaceArgs>();
    AddChangedFile(command, args->file, "the firmware file to change");
    AddOperand(command, "CHUNK", args->chunk, kChunkHelp);
    AddOperand(command, "NEWPAYLOAD", args->payload,
               "the file that holds the new payload, - for standard input");
    AddOutputOption(command, args->output);
    command.add_flag("--overwrite-tail", args->overwriteTail,
                     "let a growing chunk cover bytes behind its end that are not erased flash "
                     "(0xFF), such as a chunk outside the chain");
    return [args](CliRun io) { return RunChunkReplace(*args, io); };
}

CommandRun DefineFixCrc(CLI::App& command) {
    auto args = std::make_shared<FixCrcArgs>();
    AddChangedFile(command, args->file, "the firmware file to repair");
    AddOutputOption(command, args->output);
    command.add_flag("--dry-run", args->dryRun, "tell the repairs, write nothing");
    AddAgainstOption(command, args->against);
    return [args](CliRun io) { return RunFixCrc(*args, io); };
}

CommandRun DefineDiff(CLI::App& command) {
    auto args = std::make_shared<DiffArgs>();
    AddInputFile(command, "A", args->a);
    AddInputFile(command, "B", args->b);
    AddJsonFlag(command, args->json);
    return [args](CliRun io) { return RunDiff(*args, io); };
}

}  // namespace

const CliCommand kChunkExtractCommand{
    "chunk extract", "FILE CHUNK OUT [--payload]",
    "write a chunk of FILE (its header and payload, or with --payload the payload alone) to "
    "OUT, - for standard output; CHUNK is a name the chunk listing shows or an offset (0x...)",
    DefineChunkExtract};
const CliCommand kChunkReplaceCommand{
    "chunk replace", "FILE CHUNK NEWPAYLOAD [-o OUT] [--overwrite-tail]",
    "give a chunk of FILE (or OUT) the payload NEWPAYLOAD with its Length and CRC; print the "
    "chunk's new line",
    DefineChunkReplace};
const CliCommand kFixCrcCommand{
    "fixcrc", "FILE [-o OUT] [--dry-run] [--against ORIGINAL]",
    "write the right CRC into every chunk of FILE (or OUT) whose CRC is wrong, one line each; "
    "--dry-run writes nothing; --against tells on stderr the chunks that failed as ORIGINAL "
    "was read (likely a bad read)",
    DefineFixCrc};
const CliCommand kDiffCommand{
    "diff", "A B [--json]",
    "compare two firmware images chunk by chunk; exit status 0 the same, 1 different, "
    "2 trouble",
    DefineDiff};

}  // namespace velmora::cli
