// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInstall.h"
#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "firmware/FirmwareFamily.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// The expected text is built from what firmware::SwMessagesOfFile returns, so this compares the
// command's formatting with the library's messages. The literal first line further down pins the
// messages themselves, which the comparison alone would not do if both sides changed together.
TEST(CliSw, PrintsTheBoxesOfSwOneALine) {
    const CliResult result = Cli({"sw", SamplePath("delta")});
    ASSERT_EQ(result.exit, 0) << result.err;
    std::string expected;
    for (const std::string& text : firmware::SwMessagesOfFile(SamplePath("delta"))) {
        std::string line;
        for (const char c : text) {
            // char may be signed. Without the cast, a byte such as 0xFF could turn negative, fail
            // the range test for the wrong reason and be formatted as FFFFFFFF.
            const auto byte = static_cast<unsigned char>(c);
            // Room for a backslash, an x, two hex digits and the terminating NUL: byte 0xFF gives
            // \xFF, which fills all five.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            // Bytes 0x20 to 0x7E stand as they are and the rest are escaped. A newline inside a
            // message becomes \x0A, so it cannot split the message over two lines.
            line += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : std::string(escaped);
        }
        expected += line + '\n';
    }
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.out.substr(0, 27), "Firmware DELTA (ali_3329C)\n");

    const CliResult json = Cli({"sw", SamplePath("alpha"), "--json"});
    const std::string start = "{\"messages\": [\"Firmware ALPHA (ali_3329B)\", ";
    EXPECT_EQ(json.out.substr(0, start.size()), start);
    EXPECT_NE(json.out.find("\\u00ff"), std::string::npos);
}

TEST(CliSw, AFileShorterThanTheSignatureIsAnErrorAndNothingElse) {
    const TempDir dir;
    const std::vector<std::uint8_t> alpha = ReadFile(SamplePath("alpha"));
    // One byte less than the signature is the longest file that must still be refused, so a bound
    // that is off by one shows here.
    WriteFile(dir.file("short.bin"), std::span(alpha).first(firmware::kFirmwareSignatureSize - 1));
    const CliResult result = Cli({"sw", dir.file("short.bin")});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(dir.file("short.bin")), std::string::npos);
}

TEST(CliGui, PrintsLayoutBrandAndStatusLine) {
    const CliResult alpha = Cli({"gui", SamplePath("alpha")});
    EXPECT_EQ(alpha.out,
              "0xA0000 Fte ScriptGUI Version = 1.0.0  CRC = 5B3BBCEF  date = 2006-8-31\n");
    // The layouts come as an array even when the image has a single one.
    const CliResult gamma = Cli({"gui", SamplePath("gamma"), "--json"});
    EXPECT_EQ(gamma.out,
              "{\"layouts\": [{\"layout\": \"0xF0000\", \"brand\": \"Condor\", \"status\": "
              "\"ScriptGUI Version = 1.0.0  CRC = 568C10F5  date = 2007-07-09\"}]}\n");

    // No mark holds: the brand is none (null).
    const TempDir dir;
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("gamma"));
    // One changed byte is enough to lose the brand. The CRC is not written anew, and the layout
    // must still be printed with none in the brand's place.
    bytes[0xF00A1] = 't';  // Condor's mark
    WriteFile(dir.file("unknown.bin"), bytes);
    EXPECT_EQ(Cli({"gui", dir.file("unknown.bin")}).out.substr(0, 13), "0xF0000 none ");
    EXPECT_NE(Cli({"gui", dir.file("unknown.bin"), "--json"}).out.find("\"brand\": null"),
              std::string::npos);

    for (const std::string family : {"epsilon"}) {
        const CliResult refused = Cli({"gui", SamplePath(family)});
        EXPECT_EQ(refused.exit, 2);
        EXPECT_EQ(refused.err, "velmora-cli: " + SamplePath(family) +
                                   " is a maincodeCS image: its GUI layout is not supported\n");
    }
}

// Returns a view of the embedded package, not a copy. The lookup's result is dereferenced
// unchecked, so the slot must name a resource the program carries.
std::span<const std::uint8_t> PackageOf(const brandgui::GuiChunk& slot) {
    return payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType,
                                  slot.resourceName)
        ->payload();
}

// The same bytes as the window's install, and the status line its status panel shows.
TEST(CliGuiInstall, WritesTheCarriedGuiOfTheBrandInAnyCase) {
    const TempDir dir;
    const std::string file = dir.file("fw.bin");
    const std::vector<std::uint8_t> old = ReadFile(SamplePath("delta"));
    WriteFile(file, old);
    const brandgui::GuiChunk& starsat =
        *brandgui::FindGuiChunk(brandgui::Layout::F0000, brandgui::Brand::Starsat);

    // With -o the result goes to another file, so the input must keep its old bytes. That also
    // leaves it fit for the install in place below.
    const CliResult toOut = Cli({"gui", "install", file, "sTaRsAt", "-o", dir.file("out.bin")});
    ASSERT_EQ(toOut.exit, 0) << toOut.err;
    // A carried GUI is reported with " = Date = ", whereas the gui command and an install from a
    // donor write "  date = ". The two forms are not interchangeable in these expectations.
    EXPECT_EQ(toOut.out, "ScriptGUI Version = 1.0.0  CRC = 0BFD44F6 = Date = 2007-07-09\n");
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(ReadFile(dir.file("out.bin")),
              brandgui::BytesWithGuiInstalled(old, PackageOf(starsat), starsat));

    // Installing in place starts from the same old bytes as the run with -o, so both files must
    // come out equal.
    ASSERT_EQ(Cli({"gui", "install", file, "Starsat"}).exit, 0);
    EXPECT_EQ(ReadFile(file), ReadFile(dir.file("out.bin")));
    EXPECT_EQ(Cli({"gui", file}).out.substr(0, 16), "0xF0000 Starsat ");
}

TEST(CliGuiInstall, RefusesWithNothingWritten) {
    const TempDir dir;
    std::vector<std::uint8_t> both = ReadFile(SamplePath("delta"));
    const std::string script = "Script";
    // delta has its GUI at 0xF0000. Writing this word at 0xA0010 makes the image look as if it had
    // one at 0xA0000 too, so the layout is ambiguous and the install must refuse.
    std::copy(script.begin(), script.end(), both.begin() + 0xA0010);
    WriteFile(dir.file("both.bin"), both);
    WriteFile(dir.file("junk.bin"), std::string(1000, 'x'));
    WriteFile(dir.file("readonly.bin"), ReadFile(SamplePath("delta")));
    ::chmod(dir.file("readonly.bin").c_str(), 0444);
    // Three cases below share this file as their target, which works because a refusal leaves it
    // unchanged.
    WriteFile(dir.file("delta.bin"), ReadFile(SamplePath("delta")));

    struct Case {
        std::string name;
        // Holds what follows "gui install". The target comes first, since the loop takes args[0]
        // as the file to compare before and after.
        std::vector<std::string> args;
        std::string told;
    };
    const Case cases[] = {
        {"not a firmware image", {dir.file("junk.bin"), "Condor"}, "not a firmware image"},
        {"maincodeCS", {SamplePath("epsilon"), "Condor"}, "GUI layout is not supported"},
        {"both layouts", {dir.file("both.bin"), "Condor"}, "both"},
        {"a brand the layout does not offer",
         {dir.file("delta.bin"), "Starnet"},
         "offers no Starnet"},
        {"an unknown brand", {dir.file("delta.bin"), "Acme"}, "No brand named \"Acme\""},
        {"a file that may not be written",
         {dir.file("readonly.bin"), "Condor"},
         "Permission denied"},
        {"a donor of the other layout",
         {dir.file("delta.bin"), "--from", SamplePath("alpha")},
         "no GUI chunk of this layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.args[0];
        // Read anew for each case, so a case that wrongly writes a shared target does not make the
        // later ones fail as well.
        const std::vector<std::uint8_t> before = ReadFile(target);
        std::vector<std::string> args{"gui", "install"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = Cli(args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.told), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(target), before);
    }
    // Comparing the targets would not reveal a temporary file left beside them, so the folder must
    // hold just the four files made above. The names are sorted because directory_iterator gives
    // them in no fixed order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"both.bin", "delta.bin", "junk.bin", "readonly.bin"}));
}

// gamma and delta both have the 0xF0000 layout, so the chunk fits, unlike alpha's in the refusals
// above. The printed line and the brand found afterwards must be those of the donor, gamma's
// Condor.
TEST(CliGuiInstall, TakesTheGuiChunkOfADonorImage) {
    const TempDir dir;
    WriteFile(dir.file("fw.bin"), ReadFile(SamplePath("delta")));
    const CliResult result =
        Cli({"gui", "install", dir.file("fw.bin"), "--from", SamplePath("gamma")});
    ASSERT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "ScriptGUI Version = 1.0.0  CRC = 568C10F5  date = 2007-07-09\n");
    EXPECT_EQ(Cli({"gui", dir.file("fw.bin")}).out.substr(0, 15), "0xF0000 Condor ");
    // Being recognised as Condor does not show that the image is still sound, so verify has to
    // accept the changed file as well.
    EXPECT_EQ(Cli({"verify", dir.file("fw.bin")}).exit, 0);
}

}  // namespace
}  // namespace velmora::cli
