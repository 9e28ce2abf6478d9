#include "cli/FirmwareCommands.h"

#include <cstdio>
#include <iomanip>
#include <string>

#include "cli/CliArgs.h"
#include "cli/TextEscape.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"

namespace velmora::cli {
namespace {

using firmware::ChunkEntry;
using firmware::Image;

Image LoadFile(const std::string& path) {
    Image image;
    firmware::LoadImage(image, path);
    return image;
}

std::string Hex32(std::uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

int RunCrc(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const Image image = LoadFile(parsed.positional[0]);
    const auto lastIndex = static_cast<std::int32_t>(image.ImageLength) - 1;
    io.out << firmware::CrcHex(firmware::CalculateCRC(image, lastIndex)) << '\n';
    return 0;
}

int RunCheck(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const bool accepted = firmware::ImageCheck(LoadFile(parsed.positional[0]));
    io.out << (accepted ? "accepted" : "rejected") << '\n';
    return accepted ? 0 : 1;
}

void PrintChunkJson(std::ostream& out, const ChunkEntry& entry) {
    const auto& h = entry.header;
    out << "{\"offset\": " << entry.offset << ", \"id\": " << h.Id << ", \"length\": " << h.Length
        << ", \"next\": " << h.Offset << ", \"crc\": " << h.CRC
        << ", \"crc_ok\": " << (entry.crcOk ? "true" : "false")
        << ", \"name\": " << JsonString(h.Name) << ", \"version\": " << JsonString(h.Version)
        << ", \"date\": " << JsonString(h.Date) << '}';
}

void PrintChunkRow(std::ostream& out, const std::string& offset, const std::string& id,
                   const std::string& length, const std::string& next, const std::string& crc,
                   const std::string& ok, const std::string& name, const std::string& version,
                   const std::string& date) {
    out << std::left << std::setw(12) << offset << std::setw(12) << id << std::setw(10) << length
        << std::setw(12) << next << std::setw(10) << crc << std::setw(5) << ok << std::setw(18)
        << name << std::setw(18) << version << date << '\n';
}

int RunChunks(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 1, {"--json"});
    const auto chain = firmware::ChunkChain(LoadFile(parsed.positional[0]));
    if (parsed.has("--json")) {
        io.out << '[';
        for (std::size_t i = 0; i < chain.size(); ++i) {
            io.out << (i == 0 ? "\n  " : ",\n  ");
            PrintChunkJson(io.out, chain[i]);
        }
        io.out << "\n]\n";
        return 0;
    }
    PrintChunkRow(io.out, "OFFSET", "ID", "LENGTH", "NEXT", "CRC", "OK", "NAME", "VERSION", "DATE");
    for (const ChunkEntry& entry : chain) {
        const auto& h = entry.header;
        PrintChunkRow(io.out, Hex32(entry.offset), Hex32(h.Id), std::to_string(h.Length),
                      Hex32(h.Offset), firmware::CrcHex(h.CRC), entry.crcOk ? "ok" : "BAD",
                      PrintableText(h.Name), PrintableText(h.Version), PrintableText(h.Date));
    }
    return 0;
}

std::string MismatchText(const ChunkEntry& entry) {
    std::string text = "chunk at " + Hex32(entry.offset) + " (" + PrintableText(entry.header.Name) +
                       "): stored CRC " + firmware::CrcHex(entry.header.CRC) + ", ";
    if (!entry.computedCrc) return text + "its data runs past the end of the file";
    return text + "computed " + firmware::CrcHex(*entry.computedCrc);
}

// An empty chain is a failure too: a file without chunks is no firmware to vouch for.
int RunVerify(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 1);
    const std::string& path = parsed.positional[0];
    const auto chain = firmware::ChunkChain(LoadFile(path));
    if (chain.empty()) {
        io.err << path << ": no chunk found\n";
        return 1;
    }
    int failures = 0;
    for (const ChunkEntry& entry : chain) {
        if (entry.crcOk) continue;
        io.err << path << ": " << MismatchText(entry) << '\n';
        ++failures;
    }
    if (failures > 0) return 1;
    io.out << path << ": " << chain.size() << " chunks, every CRC matches\n";
    return 0;
}

}  // namespace

const CliCommand CrcCommand{"crc", "FILE", "CRC-32/MPEG-2 of the whole file", RunCrc};
const CliCommand CheckCommand{"check", "FILE",
                              "is FILE a firmware image (bootloader, SMT, maincode)?", RunCheck};
const CliCommand ChunksCommand{"chunks", "FILE [--json]", "list the chunk chain of FILE",
                               RunChunks};
const CliCommand VerifyCommand{"verify", "FILE", "check the CRC of every chunk of FILE", RunVerify};

}  // namespace velmora::cli
