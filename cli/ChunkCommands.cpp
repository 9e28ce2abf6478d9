// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk workbench: what modders otherwise do with a hex editor and a CRC tool.
#include "cli/ChunkCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/ChunkRows.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/TextEscape.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkSelect.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageDiff.h"

namespace velmora::cli {
namespace {

constexpr std::string_view kStandardStream = "-";

int RunChunkExtract(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 3, {"--payload"});
    const std::string& file = parsed.positional[0];
    const firmware::Image image = firmware::ImageOfFile(file);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const firmware::ChunkEntry& chunk = firmware::SelectChunk(chain, parsed.positional[1], file);
    const std::vector<std::uint8_t> bytes = firmware::ChunkBytes(
        image, chunk,
        parsed.has("--payload") ? firmware::ChunkPart::Payload : firmware::ChunkPart::Whole);
    const std::string& out = parsed.positional[2];
    if (out == kStandardStream) {
        io.out.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    WriteOutputFile(out, bytes, file);
    return 0;
}

// The new payload: a regular file of at most a firmware image's size.
std::vector<std::uint8_t> ReadPayload(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileUpTo(path, firmware::ImageCapacity);
    if (!bytes) {
        throw Error("Cannot read " + path + ": the file is larger than " +
                    std::to_string(firmware::ImageCapacity) +
                    " bytes, more than a firmware image holds");
    }
    return std::move(*bytes);
}

int RunChunkReplace(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 3, {}, {"-o"});
    const std::string& file = parsed.positional[0];
    const std::string out = parsed.value("-o").value_or(file);
    const std::vector<std::uint8_t> payload = ReadPayload(parsed.positional[2]);
    RequireChangeable(out);
    ChangeFile(out, [&] {
        const firmware::Image image = firmware::ImageOfFile(file);
        const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
        const firmware::ChunkEntry& chunk =
            firmware::SelectChunk(chain, parsed.positional[1], file);
        return firmware::WithChunkPayload(image, chunk, payload);
    });
    // The chunk as it now stands, read back from what was written.
    const firmware::Image written = firmware::ImageOfFile(out);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(written);
    std::vector<TableRow> row{ChunkRow(firmware::SelectChunk(chain, parsed.positional[1], out))};
    WriteTable(io.out, row);
    return 0;
}

std::string RepairLine(const firmware::CrcRepair& repair) {
    return firmware::OffsetHex(repair.offset) + ' ' + PrintableText(repair.name) + ' ' +
           firmware::CrcHex(repair.stored) + " -> " + firmware::CrcHex(repair.repaired);
}

// Every wrong CRC of the chain repaired; a chunk whose Length runs past the end of the file
// is told and left alone (exit status 1, after the others are repaired). With nothing to
// repair the file is not written at all.
int RunFixCrc(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1, {"--dry-run"}, {"-o"});
    const std::string& file = parsed.positional[0];
    const std::string out = parsed.value("-o").value_or(file);
    firmware::RepairedCrcs found = firmware::RepairCrcs(firmware::ImageOfFile(file));
    if (!found.repairs.empty() && !parsed.has("--dry-run")) {
        ChangeFile(out, [&] {
            found = firmware::RepairCrcs(firmware::ImageOfFile(file));
            return found.bytes;
        });
    }
    for (const firmware::CrcRepair& repair : found.repairs) io.out << RepairLine(repair) << '\n';
    if (found.repairs.empty() && found.pastTheEnd.empty()) io.out << "every CRC matches\n";
    for (const firmware::ChunkEntry& entry : found.pastTheEnd) {
        io.err << "velmora-cli: " << PrintableText(file) << ": the chunk "
               << PrintableText(entry.header.Name) << " at " << firmware::OffsetHex(entry.offset)
               << " runs past the end of the file (Length " << entry.header.Length
               << "); its CRC is left alone\n";
    }
    return found.pastTheEnd.empty() ? 0 : 1;
}

firmware::Image ImageToCompare(const std::string& path) {
    try {
        return firmware::ImageOfFile(path);
    } catch (const Error& e) {
        throw Trouble(e.what());
    }
}

std::string DiffLine(const firmware::ChunkDiff& chunk) {
    std::string line = firmware::OffsetHex(chunk.offset) + ' ' + PrintableText(chunk.name) + ' ';
    if (chunk.status == firmware::ChunkDifference::OnlyA) return line + "only in A";
    if (chunk.status == firmware::ChunkDifference::OnlyB) return line + "only in B";
    line += "changed:";
    for (std::size_t i = 0; i < chunk.fields.size(); ++i) {
        line += (i == 0 ? " " : ", ") + std::string(chunk.fields[i]);
    }
    if (chunk.firstDifference) {
        line += " (" + std::to_string(chunk.payloadBytesDiffer) +
                " payload bytes differ, the first at " +
                firmware::OffsetHex(*chunk.firstDifference) + ")";
    }
    return line;
}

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
int RunDiff(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 2, {"--json"});
    const firmware::Image a = ImageToCompare(parsed.positional[0]);
    const firmware::Image b = ImageToCompare(parsed.positional[1]);
    const firmware::ImageDiff diff = firmware::DiffImages(a, b);
    if (parsed.has("--json")) {
        std::vector<JsonObject> chunks;
        for (const firmware::ChunkDiff& chunk : diff.chunks) chunks.push_back(DiffJson(chunk));
        io.out << JsonObject()
                      .objects("chunks", chunks)
                      .number("outside_bytes_differ", diff.outsideBytesDiffer)
                      .str()
               << '\n';
        return diff.Same() ? 0 : 1;
    }
    std::size_t differing = 0;
    for (const firmware::ChunkDiff& chunk : diff.chunks) {
        if (chunk.status == firmware::ChunkDifference::Same) continue;
        io.out << DiffLine(chunk) << '\n';
        ++differing;
    }
    io.out << differing << " of " << diff.chunks.size() << " chunks differ, "
           << diff.outsideBytesDiffer << " bytes outside the chunks differ\n";
    return diff.Same() ? 0 : 1;
}

}  // namespace

const CliCommand kChunkExtractCommand{
    "chunk extract", "FILE CHUNK OUT [--payload]",
    "write a chunk of FILE (its header and payload, or with --payload the payload alone) to "
    "OUT, - for standard output; CHUNK is a name the chunk listing shows or an offset (0x...)",
    RunChunkExtract};
const CliCommand kChunkReplaceCommand{
    "chunk replace", "FILE CHUNK NEWPAYLOAD [-o OUT]",
    "give a chunk of FILE (or OUT) the payload NEWPAYLOAD with its Length and CRC; print the "
    "chunk's new line",
    RunChunkReplace};
const CliCommand kFixCrcCommand{
    "fixcrc", "FILE [-o OUT] [--dry-run]",
    "write the right CRC into every chunk of FILE (or OUT) whose CRC is wrong, one line each; "
    "--dry-run writes nothing",
    RunFixCrc};
const CliCommand kDiffCommand{
    "diff", "A B [--json]",
    "compare two firmware images chunk by chunk; exit status 0 the same, 1 different, "
    "2 trouble",
    RunDiff};

}  // namespace velmora::cli
