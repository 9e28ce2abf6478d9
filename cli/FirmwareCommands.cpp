// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FirmwareCommands.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "cli/ChunkRows.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/TextEscape.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"

namespace velmora::cli {
namespace {

using firmware::ChunkEntry;
using firmware::Image;

int RunCrc(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const Image image = firmware::ImageOfFile(parsed.positional[0]);
    const auto lastIndex = static_cast<std::int32_t>(image.ImageLength) - 1;
    io.out << firmware::CrcHex(firmware::CalculateCRC(image, lastIndex)) << '\n';
    return 0;
}

int RunCheck(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const bool accepted = firmware::ImageCheck(firmware::ImageOfFile(parsed.positional[0]));
    io.out << (accepted ? "accepted" : "rejected") << '\n';
    return accepted ? 0 : 1;
}

int RunChunks(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1, {"--json"});
    const auto chain = firmware::ChunkChain(firmware::ImageOfFile(parsed.positional[0]));
    if (parsed.has("--json")) {
        std::vector<JsonObject> objects;
        std::ranges::transform(chain, std::back_inserter(objects), ChunkJson);
        WriteJsonArray(io.out, objects);
        return 0;
    }
    std::vector<TableRow> rows{ChunkHeaderRow()};
    std::ranges::transform(chain, std::back_inserter(rows), ChunkRow);
    WriteTable(io.out, rows);
    return 0;
}

std::string MismatchText(const ChunkEntry& entry) {
    std::string text = "chunk at " + firmware::OffsetHex(entry.offset) + " (" +
                       PrintableText(entry.header.Name) + "): stored CRC " +
                       firmware::CrcHex(entry.header.CRC) + ", ";
    if (!entry.computedCrc) return text + "its data runs past the end of the file";
    return text + "computed " + firmware::CrcHex(*entry.computedCrc);
}

// An empty chain is a failure too: a file without chunks is no firmware to vouch for.
// Each mismatching chunk is one line of the report on stderr; the exit status is then 1.
int RunVerify(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const std::string& path = parsed.positional[0];
    const auto chain = firmware::ChunkChain(firmware::ImageOfFile(path));
    if (chain.empty()) throw Error(path + ": no chunk found");
    int failures = 0;
    for (const ChunkEntry& entry : chain) {
        if (entry.crcOk) continue;
        io.err << PrintableText(path) << ": " << MismatchText(entry) << '\n';
        ++failures;
    }
    if (failures > 0) return 1;
    io.out << PrintableText(path) << ": " << chain.size() << " chunks, every CRC matches\n";
    return 0;
}

// The texts of the boxes Sw shows, one a line, as the window shows them one by one.
int RunSw(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1, {"--json"});
    const std::vector<std::string> messages = firmware::SwMessagesOfFile(parsed.positional[0]);
    if (parsed.has("--json")) {
        io.out << JsonObject().texts("messages", messages).str() << '\n';
        return 0;
    }
    for (const std::string& message : messages) io.out << PrintableText(message) << '\n';
    return 0;
}

}  // namespace

const CliCommand kSwCommand{"sw", "FILE [--json]",
                            "the firmware family of FILE and its chunk listing, as Sw shows them",
                            RunSw};
const CliCommand kCrcCommand{"crc", "FILE", "CRC-32/MPEG-2 of the whole file", RunCrc};
const CliCommand kCheckCommand{"check", "FILE",
                               "is FILE a firmware image (bootloader, SMT, maincode)?", RunCheck};
const CliCommand kChunksCommand{"chunks", "FILE [--json]", "list the chunk chain of FILE",
                                RunChunks};
const CliCommand kVerifyCommand{"verify", "FILE", "check the CRC of every chunk of FILE",
                                RunVerify};

}  // namespace velmora::cli
