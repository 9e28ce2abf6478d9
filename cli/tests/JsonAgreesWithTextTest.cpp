// SPDX-License-Identifier: GPL-3.0-or-later
// Every --json output, read back by a JSON parser, says what the command's text output says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/TextEscape.h"
#include "cli/TextTable.h"
#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkCrc.h"

namespace velmora::cli {
namespace {

using nlohmann::json;
using velmora::testing::SamplePath;

// Runs a command with and without --json through RunBoth, rebuilds the text output from the parsed
// values and compares it with the real one. Bytes and Shown undo the JSON encoding and apply the
// escapes of the text form, and Table lays rows out with the tool's own WriteTable. The diff
// report is compared by the start of its lines and its closing count, not as a whole. The samples
// are only read, and epsilon is among them so that a refused command is covered too.
constexpr const char* kSamples[] = {"alpha", "beta", "gamma", "delta", "epsilon"};

// A JSON text back to the firmware's bytes: the tool writes each byte as one character
// U+0000 to U+00FF.
std::string Bytes(const json& text) {
    // The parser hands the text over as UTF-8, in which characters from U+0080 on take more than
    // one byte.
    const std::string utf8 = text.get<std::string>();
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
        } else {
            // U+0080 to U+00FF are encoded with the lead bytes C2 and C3 only; another lead means
            // a character that stands for no single byte.
            EXPECT_TRUE(lead == 0xC2 || lead == 0xC3) << "not one byte: " << utf8;
            // The lead gives the top two bits and the next byte the lower six: C3 BF becomes (3 <<
            // 6) | 3F, which is FF. The increment steps over that second byte, so the loop does
            // not read it as a character.
            bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (utf8[++i] & 0x3F)));
        }
    }
    return bytes;
}

// JSON carries the raw bytes while the text output shows escapes, so a value is decoded first and
// then escaped before the two can be compared.
std::string Shown(const json& text) {
    return PrintableText(Bytes(text));
}

std::string Table(const std::vector<TableRow>& rows) {
    std::ostringstream out;
    WriteTable(out, rows);
    return out.str();
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Both outputs of one command: the same exit status, and JSON that the parser takes.
struct BothOutputs {
    CliResult text;
    // Inside the struct this member hides the json type named above, which is why the next one
    // spells its type out.
    CliResult json;
    nlohmann::json parsed;
};

// The arguments are taken by value, so --json is added to a copy after the text run. A differing
// exit status is reported here for all callers.
BothOutputs RunBoth(std::vector<std::string> args) {
    BothOutputs both{Cli(args), {}, {}};
    args.push_back("--json");
    both.json = Cli(args);
    EXPECT_EQ(both.json.exit, both.text.exit) << both.json.err;
    // Exit status 2 is a refusal with no JSON to read, so parsed stays null. Status 1 is parsed,
    // since diff uses it to say that the images differ.
    if (both.json.exit != 2) both.parsed = json::parse(both.json.out);
    return both;
}

TEST(CliJson, ChunksAgreeWithTheListing) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const BothOutputs both = RunBoth({"chunks", SamplePath(sample)});
        std::vector<TableRow> rows{
            {"OFFSET", "ID", "LENGTH", "NEXT", "CRC", "OK", "NAME", "VERSION", "DATE"}};
        for (const json& chunk : both.parsed) {
            // JSON holds offsets, ids and CRCs as plain numbers; they pass through the hex helpers
            // to look as they do in the table.
            rows.push_back({firmware::OffsetHex(chunk["offset"].get<std::uint32_t>()),
                            firmware::OffsetHex(chunk["id"].get<std::uint32_t>()),
                            std::to_string(chunk["length"].get<std::uint32_t>()),
                            firmware::OffsetHex(chunk["next"].get<std::uint32_t>()),
                            firmware::CrcHex(chunk["crc"].get<std::uint32_t>()),
                            chunk["crc_ok"].get<bool>() ? "ok" : "BAD", Shown(chunk["name"]),
                            Shown(chunk["version"]), Shown(chunk["date"])});
        }
        // The heading is one row already, so at least one chunk is required; otherwise two empty
        // listings would agree.
        EXPECT_GT(rows.size(), 1u);
        EXPECT_EQ(Table(rows), both.text.out);
    }
}

TEST(CliJson, SwAgreesWithItsBoxes) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const BothOutputs both = RunBoth({"sw", SamplePath(sample)});
        std::string lines;
        for (const json& message : both.parsed["messages"]) lines += Shown(message) + '\n';
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines, both.text.out);
    }
}

// epsilon is refused by both forms alike (its layout is not supported).
TEST(CliJson, GuiAgreesWithItsLines) {
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const BothOutputs both = RunBoth({"gui", SamplePath(sample)});
        // A refusal has to read the same in both forms. The loop must move on here, because parsed
        // is null and looking up a key in it would throw.
        if (both.text.exit != 0) {
            EXPECT_EQ(both.json.err, both.text.err);
            continue;
        }
        std::string lines;
        for (const json& layout : both.parsed["layouts"]) {
            lines += Shown(layout["layout"]) + ' ' +
                     (layout["brand"].is_null() ? "none" : Shown(layout["brand"])) + ' ' +
                     Shown(layout["status"]) + '\n';
        }
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines, both.text.out);
    }
}

TEST(CliJson, PayloadListAgreesWithTheTable) {
    const BothOutputs both = RunBoth({"payload", "list"});
    std::vector<TableRow> rows{{"NAME", "TYPE", "IMAGE", "PAYLOAD"}};
    for (const json& resource : both.parsed) {
        rows.push_back({Shown(resource["name"]), Shown(resource["type"]),
                        std::to_string(resource["image_size"].get<std::size_t>()),
                        std::to_string(resource["payload_size"].get<std::size_t>())});
    }
    EXPECT_GT(rows.size(), 1u);
    EXPECT_EQ(Table(rows), both.text.out);
}

// Every sample against delta: the chunks that differ, each with its offset and name, and the
// closing count.
TEST(CliJson, DiffAgreesWithTheReport) {
    // Delta is compared with itself as well, which covers the report without a differing chunk:
    // only the closing line remains.
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const BothOutputs both = RunBoth({"diff", SamplePath(sample), SamplePath("delta")});
        std::vector<std::string> starts;
        for (const json& chunk : both.parsed["chunks"]) {
            // Chunks that are the same have no line in the text report, yet they count in the
            // total of the closing line.
            if (chunk["status"] == "same") continue;
            // The space after the name makes it match as a whole word, not as the beginning of a
            // longer name.
            starts.push_back(firmware::OffsetHex(chunk["offset"].get<std::uint32_t>()) + ' ' +
                             Shown(chunk["name"]) + ' ');
        }
        const std::vector<std::string> lines = Lines(both.text.out);
        // This stops the test when a line is absent, so the loop below cannot index past the end.
        ASSERT_EQ(lines.size(), starts.size() + 1);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(starts[i])) << lines[i];
        }
        EXPECT_EQ(lines.back(), std::to_string(starts.size()) + " of " +
                                    std::to_string(both.parsed["chunks"].size()) +
                                    " chunks differ, " +
                                    std::to_string(both.parsed["outside_bytes_differ"].get<int>()) +
                                    " bytes outside the chunks differ");
        // Bytes that differ outside the chunks are enough for status 1, even when no chunk
        // differs.
        EXPECT_EQ(both.text.exit,
                  starts.empty() && both.parsed["outside_bytes_differ"] == 0 ? 0 : 1);
    }
}

}  // namespace
}  // namespace velmora::cli
