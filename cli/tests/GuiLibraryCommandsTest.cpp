// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "brandgui/GuiInstall.h"
#include "brandgui/GuiPackages.h"
#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "cli/tests/SmallTmpfs.h"
#include "common/ByteOrder.h"
#include "common/Sha256.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;
using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// What velmora-cli tells on standard error after installing a carried GUI.
std::string StandInWarning(const std::string& brand, const std::string& layout) {
    return "velmora-cli: The " + brand + " GUI of the " + layout +
           " layout is a stand-in made by Velmora, not " + brand +
           "'s own menu: a receiver flashed with it has no working menu (velmora-cli gui import "
           "DUMP takes the brand's real GUI from a receiver's dump)\n";
}

class CliGuiLibrary : public ::testing::Test {
  protected:
    // A copy of the sample, for a command that changes it.
    std::string Copy(const std::string& family, const std::string& name) const {
        WriteFile(temp_.file(name), ReadFile(SamplePath(family)));
        return temp_.file(name);
    }

    TempDir temp_;
    fs::path library_ = temp_.path() / "data" / "velmora" / "guis";
    scratch::ScopedEnv dataHome_{"XDG_DATA_HOME", (temp_.path() / "data").string()};
};

// One line a dump: what was imported, or why not; the refused dumps named again at the end.
TEST_F(CliGuiLibrary, ImportTellsEachDumpAndEndsWith2WhenOneIsRefused) {
    WriteFile(temp_.file("junk.bin"), std::string(1000, 'x'));
    const CliResult result = Cli({"gui", "import", SamplePath("beta"), temp_.file("junk.bin"),
                                  SamplePath("alpha"), SamplePath("epsilon")});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out,
              SamplePath("beta") +
                  ": 0xF0000 Starsat ScriptGUI Version = 1.0.0  CRC = 0BFD44F6  date = "
                  "2007-07-09\n" +
                  SamplePath("alpha") +
                  ": 0xA0000 Fte ScriptGUI Version = 1.0.0  CRC = 5B3BBCEF  date = 2006-8-31\n");
    EXPECT_EQ(result.err, "velmora-cli: " + temp_.file("junk.bin") +
                              " is not a firmware image (it lacks bootloader, SMT or maincode)\n"
                              "velmora-cli: " +
                              SamplePath("epsilon") +
                              " is a maincodeCS image: its GUI layout is not supported\n"
                              "velmora-cli: 2 of 4 dumps refused: " +
                              temp_.file("junk.bin") + ", " + SamplePath("epsilon") + "\n");
    EXPECT_EQ(DirectoryEntries(library_),
              (std::vector<std::string>{"Fte-0xA0000.gui", "Starsat-0xF0000.gui"}));

    const CliResult all = Cli({"gui", "import", SamplePath("gamma"), SamplePath("delta")});
    EXPECT_EQ(all.exit, 0) << all.err;
    EXPECT_EQ(all.err, "");
}

// Odd files given as dumps are refused at once, each named, and the library stays empty.
TEST_F(CliGuiLibrary, ImportRefusesOddFilesWithoutWaiting) {
    const std::string fifo = temp_.file("fifo.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(temp_.file("folder.bin"));
    WriteFile(temp_.file("empty.bin"), std::string());
    std::vector<std::uint8_t> large = ReadFile(SamplePath("beta"));
    large.resize(2 * 1024 * 1024 + 1, 0xFF);
    WriteFile(temp_.file("large.bin"), large);
    const std::vector<std::string> odd{fifo, temp_.file("folder.bin"), temp_.file("empty.bin"),
                                       temp_.file("large.bin"), temp_.file("missing.bin")};
    std::vector<std::string> args{"gui", "import"};
    args.insert(args.end(), odd.begin(), odd.end());
    const CliResult result = RunCliProcess(args, temp_.file("scratch"));
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    // A line of its own for each, then the summary.
    const std::string summary = "velmora-cli: 5 of 5 dumps refused: ";
    ASSERT_TRUE(Contains(result.err, summary)) << result.err;
    const std::string refusals = result.err.substr(0, result.err.find(summary));
    EXPECT_EQ(std::count(refusals.begin(), refusals.end(), '\n'), 5) << result.err;
    for (const std::string& dump : odd) EXPECT_TRUE(Contains(refusals, dump)) << dump;
    EXPECT_FALSE(fs::exists(library_));
}

TEST_F(CliGuiLibrary, ImportReplacesOnlyWithReplace) {
    ASSERT_EQ(Cli({"gui", "import", SamplePath("beta")}).exit, 0);
    const std::vector<std::uint8_t> kept = ReadFile((library_ / "Starsat-0xF0000.gui").string());
    const std::string again = Copy("beta", "again.bin");

    const CliResult refused = Cli({"gui", "import", again});
    EXPECT_EQ(refused.exit, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(Contains(refused.err,
                         "the library already holds the Starsat GUI of the 0xF0000 "
                         "layout"))
        << refused.err;
    EXPECT_TRUE(Contains(refused.err, "1 of 1 dumps refused: " + again)) << refused.err;
    EXPECT_EQ(ReadFile((library_ / "Starsat-0xF0000.gui").string()), kept);

    const CliResult replaced = Cli({"gui", "import", "--replace", again});
    EXPECT_EQ(replaced.exit, 0) << replaced.err;
    EXPECT_TRUE(Contains(Cli({"gui", "list"}).out, "again.bin")) << Cli({"gui", "list"}).out;
}

// Every brand of each layout, the library's GUI with its dump where there is one, else the
// carried stand-in marked as one; the JSON tells the same.
TEST_F(CliGuiLibrary, ListShowsTheLibrarysGuisAndTheStandIns) {
    ASSERT_EQ(Cli({"gui", "import", SamplePath("beta")}).exit, 0);
    const CliResult text = Cli({"gui", "list"});
    ASSERT_EQ(text.exit, 0) << text.err;
    const std::string sha = Sha256Hex(Sha256(ReadFile(SamplePath("beta"))));
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.out.find('\n', at)) != std::string::npos;
         at = end + 1) {
        lines.push_back(text.out.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 10u) << text.out;
    EXPECT_EQ(lines[0].substr(0, 29), "LAYOUT   BRAND      GUI      ");
    EXPECT_EQ(lines[1].substr(0, 29), "0xA0000  Condor     stand-in ");
    EXPECT_EQ(lines[5].substr(0, 29), "0xA0000  Starnet    stand-in ");
    const std::string starsat =
        "0xF0000  Starsat    library   ScriptGUI Version = 1.0.0  CRC = 0BFD44F6  date = "
        "2007-07-09";
    EXPECT_EQ(lines[9].substr(0, starsat.size()), starsat);
    EXPECT_TRUE(lines[9].ends_with("  beta.bin  " + sha)) << lines[9];

    const nlohmann::json json = nlohmann::json::parse(Cli({"gui", "list", "--json"}).out);
    ASSERT_EQ(json.size(), 9u);
    EXPECT_EQ(json[8]["sha256"], sha);
    EXPECT_EQ(json[8]["dump"], "beta.bin");
    const auto payload = [](const brandgui::GuiChunk& slot) {
        return payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType,
                                      slot.resourceName)
            ->payload();
    };
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& row = json[i];
        SCOPED_TRACE(row.dump());
        const bool library = row["layout"] == "0xF0000" && row["brand"] == "Starsat";
        EXPECT_EQ(row["gui"], library ? "library" : "stand-in");
        EXPECT_EQ(row["dump"].is_null(), !library);
        EXPECT_EQ(row["sha256"].is_null(), !library);
        if (library) continue;
        const brandgui::Layout layout =
            row["layout"] == "0xF0000" ? brandgui::Layout::F0000 : brandgui::Layout::A0000;
        const brandgui::GuiChunk& slot =
            *brandgui::FindGuiChunk(layout, *brandgui::BrandNamed(row["brand"].get<std::string>()));
        EXPECT_EQ(row["status"], brandgui::CarriedStatusLine(payload(slot), slot));
        EXPECT_TRUE(Contains(lines[i + 1], row["status"].get<std::string>()));
    }
}

// The library's GUI goes in as the same chunk goes in from its dump with --from, byte for
// byte and with the same line; no warning, for it is the brand's real GUI.
TEST_F(CliGuiLibrary, InstallTakesTheLibrarysGuiAsFromTheDump) {
    // beta's Starsat GUI with another Version: no stand-in holds it.
    std::vector<std::uint8_t> dump = ReadFile(SamplePath("beta"));
    dump[0xF0000 + firmware::kChunkVersionAt] = '2';
    const std::uint32_t length = ReadBigEndian(dump, 0xF0000 + firmware::kChunkLengthAt);
    WriteBigEndian(
        dump, 0xF0000 + firmware::kChunkCrcAt,
        firmware::CrcOf(std::span(dump).subspan(0xF0000 + firmware::kChunkNameAt, length)));
    WriteFile(temp_.file("starsat.bin"), dump);
    ASSERT_EQ(Cli({"gui", "import", temp_.file("starsat.bin")}).exit, 0);
    const std::string fromLibrary = Copy("delta", "library.bin");
    const std::string fromDonor = Copy("delta", "donor.bin");
    const CliResult library = Cli({"gui", "install", fromLibrary, "starsat"});
    const CliResult donor = Cli({"gui", "install", fromDonor, "--from", temp_.file("starsat.bin")});
    ASSERT_EQ(library.exit, 0) << library.err;
    EXPECT_EQ(library.err, "");
    EXPECT_EQ(library.out,
              "ScriptGUI Version = 2.0.0  CRC = " + firmware::CrcHex(ReadBigEndian(dump, 0xF000C)) +
                  "  date = 2007-07-09\n");
    EXPECT_EQ(library.out, donor.out);
    EXPECT_EQ(ReadFile(fromLibrary), ReadFile(fromDonor));
    EXPECT_NE(ReadFile(fromLibrary), ReadFile(SamplePath("delta")));
    // A brand the library lacks is still the carried stand-in.
    EXPECT_EQ(Cli({"gui", "install", fromLibrary, "Fte"}).err, StandInWarning("Fte", "0xF0000"));
}

// Without a library GUI the stand-in is installed as before: the same file, the same line on
// standard output, the same exit status; standard error warns that it is a stand-in.
TEST_F(CliGuiLibrary, AStandInIsInstalledWithAWarningOnStandardErrorOnly) {
    for (const auto& [family, brand, layout] :
         {std::tuple{"delta", "Starsat", brandgui::Layout::F0000},
          std::tuple{"alpha", "Condor", brandgui::Layout::A0000}}) {
        SCOPED_TRACE(brand);
        const std::string file = Copy(family, "fw.bin");
        const brandgui::GuiChunk& slot =
            *brandgui::FindGuiChunk(layout, *brandgui::BrandNamed(brand));
        const std::span<const std::uint8_t> package =
            payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType,
                                   slot.resourceName)
                ->payload();
        const CliResult result = Cli({"gui", "install", file, brand});
        EXPECT_EQ(result.exit, 0);
        EXPECT_EQ(result.out, brandgui::CarriedStatusLine(package, slot) + "\n");
        EXPECT_EQ(result.err, StandInWarning(brand, std::string(firmware::LayoutName(layout))));
        EXPECT_EQ(ReadFile(file),
                  brandgui::BytesWithGuiInstalled(ReadFile(SamplePath(family)), package, slot));
    }
    // Looking for the library made no folder (the store of originals has one of its own).
    EXPECT_FALSE(fs::exists(temp_.path() / "data" / "velmora" / "guis"));
}

// A library folder that is a link is refused for the install too: the user's real GUI may
// lie behind it, and a stand-in is not installed in its place.
TEST_F(CliGuiLibrary, InstallRefusesALibraryFolderThatIsALink) {
    fs::create_directories(temp_.path() / "elsewhere");
    fs::create_directories(library_.parent_path());
    ::chmod(library_.parent_path().c_str(), 0700);
    fs::create_directory_symlink(temp_.path() / "elsewhere", library_);
    const std::string file = Copy("delta", "fw.bin");
    const CliResult result = Cli({"gui", "install", file, "Starsat"});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velmora-cli: Cannot keep Velmora's data in " + library_.string() +
                              ": it is a symbolic link\n");
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
    EXPECT_EQ(Cli({"gui", "list"}).exit, 2);
}

// Another user whose XDG_DATA_HOME leads to this user's library finds it refused, as a
// library a third party could have laid out for her: nothing is installed, not even a
// stand-in, nothing imported, and the library stays its owner's.
TEST_F(CliGuiLibrary, AnotherUsersLibraryIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    constexpr unsigned kOtherUser = 12345;
    ASSERT_EQ(Cli({"gui", "import", SamplePath("beta")}).exit, 0);
    const std::vector<std::uint8_t> kept = ReadFile((library_ / "Starsat-0xF0000.gui").string());
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    const fs::path home = temp_.path() / "home";
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), kOtherUser, kOtherUser), 0);
    const std::string file = (home / "fw.bin").string();
    WriteFile(file, ReadFile(SamplePath("delta")));
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherUser), 0);

    const std::string told = "velmora-cli: Cannot keep Velmora's data in " +
                             (temp_.path() / "data" / "velmora").string() +
                             ": it belongs to another user\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"gui", "install", file, "Starsat"},
          std::vector<std::string>{"gui", "list"}}) {
        SCOPED_TRACE(args[1]);
        const CliResult result =
            RunCliProcess(args, (home / "scratch").string(), AsUser(kOtherUser, kOtherUser));
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, told);
    }
    const CliResult import =
        RunCliProcess({"gui", "import", "--replace", SamplePath("gamma")},
                      (home / "scratch").string(), AsUser(kOtherUser, kOtherUser));
    EXPECT_EQ(import.exit, 2);
    EXPECT_TRUE(Contains(import.err, told)) << import.err;
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
    EXPECT_EQ(DirectoryEntries(library_), std::vector<std::string>{"Starsat-0xF0000.gui"});
    EXPECT_EQ(ReadFile((library_ / "Starsat-0xF0000.gui").string()), kept);
}

// The data home on a disk that holds one GUI and not another: the import of the second is
// refused with the system's reason, and the library keeps its first GUI alone.
TEST_F(CliGuiLibrary, AFullDiskLeavesTheLibraryAsItWas) {
    const SmallTmpfs disk(48 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    const scratch::ScopedEnv onDisk("XDG_DATA_HOME", disk.path().string());
    ASSERT_EQ(Cli({"gui", "import", SamplePath("beta")}).exit, 0);
    const fs::path guis = disk.path() / "velmora" / "guis";
    const std::vector<std::uint8_t> kept = ReadFile((guis / "Starsat-0xF0000.gui").string());

    const CliResult result = Cli({"gui", "import", SamplePath("gamma")});
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(
        result.err, "Cannot import the GUI of " + SamplePath("gamma") + ": Cannot write " +
                        (guis / "Condor-0xF0000.gui").string() + ": No space left on device\n"))
        << result.err;
    EXPECT_EQ(DirectoryEntries(guis), std::vector<std::string>{"Starsat-0xF0000.gui"});
    EXPECT_EQ(ReadFile((guis / "Starsat-0xF0000.gui").string()), kept);
}

}  // namespace
}  // namespace velmora::cli
