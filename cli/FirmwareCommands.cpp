// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FirmwareCommands.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cli/ChunkRows.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"

namespace velmora::cli {
namespace {

using firmware::ChunkEntry;
using firmware::Image;

// Holds the commands that read one firmware file and report on it without changing it. Each Define
// function hands its Run function to DefineFileCommand, which parses the arguments and later calls
// it with them. Results go to standard output, while verify sends its findings to standard error.
// From check and verify, exit status 1 is a negative answer about the file.
int RunCrc(const FileArgs& args, CliRun io) {
    const Image image = ImageOfInput(args.file, io.in);
    // The function is given the index of the last byte, not the length: 16 bytes give 15. The cast
    // comes before the subtraction, so a length of 0 gives -1 and does not wrap around.
    const auto lastIndex = static_cast<std::int32_t>(image.ImageLength) - 1;
    io.out << firmware::CrcHex(firmware::CalculateCRC(image, lastIndex)) << '\n';
    return 0;
}

// The exit status repeats the printed word, so a script need not read the output.
int RunCheck(const FileArgs& args, CliRun io) {
    const bool accepted = firmware::ImageCheck(ImageOfInput(args.file, io.in));
    io.out << (accepted ? "accepted" : "rejected") << '\n';
    return accepted ? 0 : 1;
}

int RunChunks(const FileArgs& args, CliRun io) {
    // The image is a temporary that is gone after this statement, so the entries must carry
    // whatever the output below needs.
    const auto chain = firmware::ChunkChain(ImageOfInput(args.file, io.in));
    if (args.json) {
        std::vector<JsonObject> objects;
        std::ranges::transform(chain, std::back_inserter(objects), ChunkJson);
        WriteJsonArray(io.out, objects);
        return 0;
    }
    // The heading goes in first; an empty chain leaves it as the only row.
    std::vector<TableRow> rows{ChunkHeaderRow()};
    std::ranges::transform(chain, std::back_inserter(rows), ChunkRow);
    WriteTable(io.out, rows);
    return 0;
}

// Meant for an entry whose crcOk is false, as the wording takes the mismatch for granted.
std::string MismatchText(const ChunkEntry& entry) {
    std::string text = "chunk at " + firmware::OffsetHex(entry.offset) + " (" +
                       PrintableText(entry.header.Name) + "): stored CRC " +
                       firmware::CrcHex(entry.header.CRC) + ", ";
    // An empty computedCrc means there was no complete data to sum, so this test has to come
    // before the dereference below.
    if (!entry.computedCrc) return text + "its data runs past the end of the file";
    return text + "computed " + firmware::CrcHex(*entry.computedCrc);
}

// Each mismatching chunk is one line of the report on stderr; the exit status is then 1.
// An empty chain is a negative answer too: a file without chunks is no firmware to vouch
// for.
int RunVerify(const FileArgs& args, CliRun io) {
    const std::string& path = args.file;
    const auto chain = firmware::ChunkChain(ImageOfInput(path, io.in));
    if (chain.empty()) {
        io.err << "velmora-cli: " << io.shown(path) << ": no chunk found\n";
        return 1;
    }
    int failures = 0;
    for (const ChunkEntry& entry : chain) {
        if (entry.crcOk) continue;
        io.err << io.shown(path) << ": " << MismatchText(entry) << '\n';
        ++failures;
    }
    if (failures > 0) return 1;
    io.out << io.shown(path) << ": " << chain.size() << " chunks, every CRC matches\n";
    return 0;
}

// The texts of the boxes Sw shows, one a line, as the window shows them one by one.
int RunSw(const FileArgs& args, CliRun io) {
    // This works on the plain bytes and the file's name, so it calls ReadInput where the other
    // commands build an Image.
    const std::vector<std::string> messages =
        firmware::SwMessagesOfBytes(ReadInput(args.file, io.in), args.file);
    // JSON output leaves the encoding of the messages to JsonObject; only the text form goes
    // through PrintableText.
    if (args.json) {
        io.out << JsonObject().texts("messages", messages).str() << '\n';
        return 0;
    }
    for (const std::string& message : messages) io.out << PrintableText(message) << '\n';
    return 0;
}

// With None, --json is not registered, which suits RunCrc because it does not look at args.json.
CommandRun DefineCrc(CLI::App& c) {
    return DefineFileCommand(c, JsonOutput::None, RunCrc);
}
CommandRun DefineCheck(CLI::App& c) {
    return DefineFileCommand(c, JsonOutput::None, RunCheck);
}
CommandRun DefineChunks(CLI::App& c) {
    return DefineFileCommand(c, JsonOutput::Offered, RunChunks);
}
CommandRun DefineVerify(CLI::App& c) {
    return DefineFileCommand(c, JsonOutput::None, RunVerify);
}
CommandRun DefineSw(CLI::App& c) {
    return DefineFileCommand(c, JsonOutput::Offered, RunSw);
}

}  // namespace

const CliCommand kSwCommand{"sw", "FILE [--json]",
                            "the firmware family of FILE and its chunk listing, as Sw shows them",
                            DefineSw};
const CliCommand kCrcCommand{"crc", "FILE", "CRC-32/MPEG-2 of the whole file", DefineCrc};
const CliCommand kCheckCommand{
    "check", "FILE", "is FILE a firmware image (bootloader, SMT, maincode)?", DefineCheck};
const CliCommand kChunksCommand{"chunks", "FILE [--json]", "list the chunk chain of FILE",
                                DefineChunks};
const CliCommand kVerifyCommand{"verify", "FILE", "check the CRC of every chunk of FILE",
                                DefineVerify};

}  // namespace velmora::cli
