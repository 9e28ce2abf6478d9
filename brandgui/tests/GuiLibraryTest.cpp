// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brandgui/DonorGui.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/LibraryGuiFile.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/Sha256.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::brandgui {
namespace {

namespace fs = std::filesystem;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;

// The samples' GUIs: alpha carries Fte at 0xA0000, beta Starsat, gamma Condor and delta
// DigiClass at 0xF0000.
std::vector<std::uint8_t> SampleBytes(const std::string& family) {
    return ReadFile(SamplePath(family));
}

// The layout's GUI chunk given its right CRC again, after a test changed bytes it covers.
void RepairGuiCrc(std::vector<std::uint8_t>& dump, Layout layout) {
    const std::uint32_t at = firmware::GuiChunkAt(layout);
    const std::uint32_t length = ReadBigEndian(dump, at + firmware::kChunkLengthAt);
    WriteBigEndian(dump, at + firmware::kChunkCrcAt,
                   firmware::CrcOf(std::span(dump).subspan(at + firmware::kChunkNameAt, length)));
}

// beta's Starsat GUI with another Version, so that it is told from beta's own.
std::vector<std::uint8_t> OtherStarsatDump() {
    std::vector<std::uint8_t> dump = SampleBytes("beta");
    dump[0xF0000 + firmware::kChunkVersionAt] = '2';
    RepairGuiCrc(dump, Layout::F0000);
    return dump;
}

// Every file of a folder with its bytes; empty for a folder that is not there.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    if (!fs::exists(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadFile(entry.path().string()) : std::vector<std::uint8_t>{};
    }
    return files;
}

class GuiLibraryTest : public ::testing::Test {
  protected:
    // The dump of `bytes` written as a file named `name`.
    std::string Dump(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const std::string path = temp_.file(name);
        velmora::testing::WriteFile(path, bytes);
        return path;
    }
    std::string Sample(const std::string& family) const {
        return Dump(family + ".bin", SampleBytes(family));
    }
    static LibraryGui Import(const std::string& dump, ExistingGui existing = ExistingGui::Refused) {
        return ImportGui(firmware::ImageOfFile(dump), existing);
    }
    // What the import of the dump is refused with; a failure of the test when it is not.
    static std::string Refusal(const std::string& dump,
                               ExistingGui existing = ExistingGui::Refused) {
        try {
            Import(dump, existing);
        } catch (const Error& refusal) {
            return refusal.what();
        }
        ADD_FAILURE() << "the GUI of " << dump << " was imported";
        return {};
    }

    velmora::testing::TempDir temp_;
    fs::path library_ = temp_.path() / "data" / "velmora" / "guis";
    scratch::ScopedEnv dataHome_{"XDG_DATA_HOME", (temp_.path() / "data").string()};
};

TEST_F(GuiLibraryTest, KeepsEachDumpsGuiChunkWithWhereItCameFrom) {
    for (const auto& [family, layout, brand] :
         {std::tuple{"alpha", Layout::A0000, Brand::Fte},
          std::tuple{"beta", Layout::F0000, Brand::Starsat},
          std::tuple{"gamma", Layout::F0000, Brand::Condor}}) {
        SCOPED_TRACE(family);
        const std::string dump = Sample(family);
        const LibraryGui imported = Import(dump);
        EXPECT_EQ(imported.brand, brand);
        EXPECT_EQ(imported.layout, layout);

        const std::optional<LibraryGui> kept = LibraryGuiFor(layout, brand);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, imported);
        const std::vector<std::uint8_t> bytes = SampleBytes(family);
        const std::uint32_t at = firmware::GuiChunkAt(layout);
        const std::uint64_t size =
            firmware::ChunkSize(ReadBigEndian(bytes, at + firmware::kChunkLengthAt));
        EXPECT_EQ(kept->chunk,
                  std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + size));
        EXPECT_EQ(kept->dumpName, std::string(family) + ".bin");
        EXPECT_EQ(kept->dumpSha256, Sha256Hex(Sha256(bytes)));
        EXPECT_EQ(kept->statusLine, GuiStatusLine(firmware::ImageOfFile(dump), layout));
    }
    // One file per GUI, the user's alone.
    for (const auto& [name, bytes] : FilesIn(library_)) {
        struct stat status {};
        ASSERT_EQ(::lstat((library_ / name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u) << name;
    }
    EXPECT_EQ(FilesIn(library_).size(), 3u);

    // The offers name the library's GUIs and the carried stand-ins of every other brand.
    std::vector<std::tuple<Layout, Brand, GuiOrigin>> offers;
    for (const GuiOffer& offer : GuiOffers()) {
        offers.emplace_back(offer.layout, offer.brand, offer.origin());
    }
    using enum GuiOrigin;
    const std::vector<std::tuple<Layout, Brand, GuiOrigin>> expected{
        {Layout::A0000, Brand::Condor, StandIn},    {Layout::A0000, Brand::DigiClass, StandIn},
        {Layout::A0000, Brand::Fte, Library},       {Layout::A0000, Brand::Starsat, StandIn},
        {Layout::A0000, Brand::Starnet, StandIn},   {Layout::F0000, Brand::Condor, Library},
        {Layout::F0000, Brand::DigiClass, StandIn}, {Layout::F0000, Brand::Fte, StandIn},
        {Layout::F0000, Brand::Starsat, Library},
    };
    EXPECT_EQ(offers, expected);
    EXPECT_EQ(GuiOriginOf(Layout::F0000, Brand::Starsat), Library);
    EXPECT_EQ(GuiOriginOf(Layout::F0000, Brand::Fte), StandIn);
    EXPECT_EQ(GuiOriginOf(Layout::F0000, Brand::Starnet), None);
}

// Looking makes no folder: a user who never imported has no library, and nothing on disk.
TEST_F(GuiLibraryTest, WithoutAnImportThereIsNoLibraryAndNoFolder) {
    EXPECT_FALSE(LibraryGuiFor(Layout::F0000, Brand::Starsat).has_value());
    for (const GuiOffer& offer : GuiOffers()) EXPECT_EQ(offer.origin(), GuiOrigin::StandIn);
    EXPECT_FALSE(fs::exists(temp_.path() / "data"));
}

// A dump whose GUI would not make a working receiver, or whose GUI Velmora cannot tell, is
// refused naming the dump and why, and the library stays as it was.
TEST_F(GuiLibraryTest, RefusesADumpWhoseGuiIsNoGoodSource) {
    struct Case {
        std::string name;
        std::string family;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string told;
    };
    const std::uint32_t alphaGui = 0xA0000;
    const std::uint32_t betaGui = 0xF0000;
    const Case cases[] = {
        {"no brand mark (Fte's VVV gone)", "alpha",
         [&](std::vector<std::uint8_t>& d) {
             d[alphaGui + 0x183] = 'W';
             RepairGuiCrc(d, Layout::A0000);
         },
         "its GUI carries no brand mark Velmora knows"},
        {"a CRC that does not hold", "beta",
         [&](std::vector<std::uint8_t>& d) { d[betaGui + 0x2000] ^= 0x01; },
         "its GUI chunk's CRC does not hold"},
        {"a CRC that does not hold at 0xA0000", "alpha",
         [&](std::vector<std::uint8_t>& d) { d[alphaGui + 0x3000] ^= 0x80; },
         "its GUI chunk's CRC does not hold"},
        {"a damaged zlib stream with a right CRC", "beta",
         [&](std::vector<std::uint8_t>& d) {
             d[betaGui + 0x2000] ^= 0x01;
             RepairGuiCrc(d, Layout::F0000);
         },
         "its GUI data does not inflate"},
        {"a stream cut one byte short", "beta",
         [&](std::vector<std::uint8_t>& d) {
             WriteBigEndian(d, betaGui + 4, ReadBigEndian(d, betaGui + 4) - 1);
             RepairGuiCrc(d, Layout::F0000);
         },
         "its GUI data does not inflate"},
        {"a byte behind the stream", "beta",
         [&](std::vector<std::uint8_t>& d) {
             WriteBigEndian(d, betaGui + 4, ReadBigEndian(d, betaGui + 4) + 1);
             RepairGuiCrc(d, Layout::F0000);
         },
         "its GUI data does not inflate"},
        {"a chunk one byte larger than the room", "beta",
         [&](std::vector<std::uint8_t>& d) {
             WriteBigEndian(d, betaGui + 4, 65'492 - 16 + 1);
             RepairGuiCrc(d, Layout::F0000);
         },
         "its GUI chunk of 65493 bytes does not fit the layout's 65492 bytes"},
        {"a dump that ends within its GUI chunk", "beta",
         [&](std::vector<std::uint8_t>& d) { d.resize(betaGui + 0x1000); },
         "its GUI chunk runs past the dump's end"},
        {"no firmware image", "beta", [&](std::vector<std::uint8_t>& d) { d[0x10] = 'B'; },
         "is not a firmware image"},
        {"a maincodeCS image", "epsilon", [](std::vector<std::uint8_t>&) {},
         "GUI layout is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = SampleBytes(c.family);
        c.damage(bytes);
        const std::string dump = Dump("dump.bin", bytes);
        const std::string told = Refusal(dump);
        EXPECT_NE(told.find(dump), std::string::npos) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_TRUE(FilesIn(library_).empty());
    }
}

TEST_F(GuiLibraryTest, AGuiAlreadyThereIsReplacedOnlyWhenThatIsAsked) {
    Import(Sample("beta"));
    const std::map<std::string, std::vector<std::uint8_t>> before = FilesIn(library_);
    const std::string other = Dump("other.bin", OtherStarsatDump());

    const std::string told = Refusal(other);
    EXPECT_EQ(told, "Cannot import the GUI of " + other +
                        ": the library already holds the Starsat GUI of the 0xF0000 layout (" +
                        (library_ / "Starsat-0xF0000.gui").string() +
                        "), and replacing it was not asked for");
    EXPECT_EQ(FilesIn(library_), before);
    EXPECT_EQ(LibraryGuiFor(Layout::F0000, Brand::Starsat)->dumpName, "beta.bin");

    const LibraryGui replaced = Import(other, ExistingGui::Replaced);
    EXPECT_EQ(LibraryGuiFor(Layout::F0000, Brand::Starsat), replaced);
    EXPECT_EQ(replaced.dumpName, "other.bin");
    EXPECT_EQ(replaced.statusLine.substr(0, 25), "ScriptGUI Version = 2.0.0");
    EXPECT_EQ(FilesIn(library_).size(), 1u);
}

// The library's folder is the user's private one: a link, a folder of another user's or
// one others may write to is refused for an import and for a look alike, and nothing is
// written where it leads.
TEST_F(GuiLibraryTest, ALibraryFolderThatIsNotTheUsersOwnIsRefused) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& folder, const fs::path& temp);
        const char* reason;
    };
    const Case cases[] = {
        {"a link",
         [](const fs::path& folder, const fs::path& temp) {
             fs::create_directories(temp / "elsewhere");
             fs::create_directory_symlink(temp / "elsewhere", folder);
         },
         "it is a symbolic link"},
        {"another user's",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             ::chmod(folder.c_str(), 0700);
             if (::chown(folder.c_str(), 12345, 12345) != 0) GTEST_SKIP() << "needs root";
         },
         "it belongs to another user"},
        {"open to others",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             ::chmod(folder.c_str(), 0777);
         },
         "it is writable by group or others"},
    };
    const std::string dump = Sample("beta");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(temp_.path() / "data");
        fs::remove_all(temp_.path() / "elsewhere");
        fs::create_directories(library_.parent_path());
        c.make(library_, temp_.path());
        if (IsSkipped()) return;
        const std::string expected =
            "Cannot keep Velmora's data in " + library_.string() + ": " + c.reason;
        EXPECT_NE(Refusal(dump).find(expected), std::string::npos) << Refusal(dump);
        try {
            LibraryGuiFor(Layout::F0000, Brand::Starsat);
            ADD_FAILURE() << "looked into";
        } catch (const Error& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(expected), std::string::npos)
                << refusal.what();
        }
        EXPECT_THROW(GuiOffers(), Error);
        EXPECT_TRUE(FilesIn(temp_.path() / "elsewhere").empty());
        if (fs::is_directory(library_) && !fs::is_symlink(library_)) {
            EXPECT_TRUE(FilesIn(library_).empty());
        }
    }
}

class GuiLibraryWriteFault
    : public GuiLibraryTest,
      public ::testing::WithParamInterface<
          std::tuple<velmora::testing::ReplaceFaultCase, velmora::testing::Temporary>> {};

// A write that fails at any step, also on a full disk, leaves the library as it was: the GUI
// it held (or none), nothing beside it, and the import refused naming the dump.
TEST_P(GuiLibraryWriteFault, LeavesTheLibraryAsItWas) {
    const auto& [fault, temporary] = GetParam();
    const std::string other = Dump("other.bin", OtherStarsatDump());
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "replacing a GUI" : "a new GUI");
        fs::remove_all(temp_.path() / "data");
        if (held) Import(Sample("beta"));
        const std::map<std::string, std::vector<std::uint8_t>> before = FilesIn(library_);
        {
            const ScopedReplaceFault injected(velmora::testing::FaultOf(fault, temporary));
            const std::string told = Refusal(other, ExistingGui::Replaced);
            EXPECT_EQ(told, "Cannot import the GUI of " + other + ": " +
                                velmora::testing::FailureMessage(
                                    (library_ / "Starsat-0xF0000.gui").string(), fault));
        }
        EXPECT_EQ(FilesIn(library_), before);
        EXPECT_EQ(LibraryGuiFor(Layout::F0000, Brand::Starsat).has_value(), held);
    }
}

// A library file is small: it is written in one call, so only the faults of its first write
// call reach it.
std::vector<velmora::testing::ReplaceFaultCase> FaultsOfOneWriteCall() {
    std::vector<velmora::testing::ReplaceFaultCase> faults;
    for (const velmora::testing::ReplaceFaultCase& c : velmora::testing::kReplaceFaults) {
        if (c.call == 0) faults.push_back(c);
    }
    return faults;
}

INSTANTIATE_TEST_SUITE_P(EachStep, GuiLibraryWriteFault,
                         ::testing::Combine(::testing::ValuesIn(FaultsOfOneWriteCall()),
                                            ::testing::Values(velmora::testing::Temporary::Unnamed,
                                                              velmora::testing::Temporary::Named)),
                         [](const auto& test) {
                             return velmora::testing::TestNameOf(std::get<0>(test.param)) +
                                    (std::get<1>(test.param) == velmora::testing::Temporary::Named
                                         ? "Named"
                                         : "Unnamed");
                         });

// Installing the library's GUI writes exactly what installing the same chunk from its dump
// writes, in both layouts.
TEST_F(GuiLibraryTest, InstallingTheLibrarysGuiIsInstallingItFromItsDump) {
    // An 0xA0000 donor whose GUI is shorter than the target's, so that the bytes behind it
    // show too.
    std::vector<std::uint8_t> shortFte = SampleBytes("alpha");
    WriteBigEndian(shortFte, 0xA0004, 0x2000);
    RepairGuiCrc(shortFte, Layout::A0000);
    for (const auto& [target, donorName, donorBytes, layout] :
         {std::tuple{"delta", "beta.bin", SampleBytes("beta"), Layout::F0000},
          std::tuple{"alpha", "short-fte.bin", shortFte, Layout::A0000}}) {
        SCOPED_TRACE(donorName);
        const std::string donor = Dump(donorName, donorBytes);
        const LibraryGui gui = Import(donor);
        const firmware::Image image = firmware::ImageOfFile(Sample(target));
        const std::vector<std::uint8_t> fromLibrary = ImageWithLibraryGui(image, gui);
        EXPECT_EQ(fromLibrary, ImageWithDonorGui(image, firmware::ImageOfFile(donor), layout));
        EXPECT_NE(fromLibrary, SampleBytes(target));

        const std::string file = Sample(target);
        InstallLibraryGui(file, gui, file);
        EXPECT_EQ(ReadFile(file), fromLibrary);
    }
    // A GUI that does not fit the target is refused, naming the library's file.
    const firmware::Image small = [] {
        std::vector<std::uint8_t> bytes = SampleBytes("alpha");
        WriteBigEndian(bytes, 0xA0008, 0x1000);  // the next chunk 4 KiB behind the GUI's
        return firmware::ImageOfBytes(bytes, "small.bin");
    }();
    try {
        ImageWithLibraryGui(small, *LibraryGuiFor(Layout::A0000, Brand::Fte));
        ADD_FAILURE() << "installed";
    } catch (const Error& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  "Cannot take the GUI of the GUI library's Fte-0xA0000.gui: its GUI chunk of "
                  "8208 bytes does not fit the 4096 bytes there");
    }
    EXPECT_THROW(ImageWithLibraryGui(firmware::ImageOfFile(Sample("delta")),
                                     *LibraryGuiFor(Layout::A0000, Brand::Fte)),
                 Error);
}

// A file of the library that is not as an import wrote it is refused naming it, never taken
// for a GUI to install.
TEST_F(GuiLibraryTest, ADamagedLibraryFileIsRefusedNamingIt) {
    Import(Sample("beta"));
    const fs::path starsat = library_ / "Starsat-0xF0000.gui";
    const std::vector<std::uint8_t> good = ReadFile(starsat.string());
    const std::size_t chunkAt = good.size() - 33'693;
    struct Case {
        std::string name;
        fs::path file;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string told;
    };
    const Case cases[] = {
        {"cut short", starsat, [](std::vector<std::uint8_t>& b) { b.pop_back(); },
         "its field \"chunk\" is cut short"},
        {"a byte more", starsat, [](std::vector<std::uint8_t>& b) { b.push_back(0); },
         "it holds more after its chunk"},
        {"empty", starsat, [](std::vector<std::uint8_t>& b) { b.clear(); },
         "it does not begin with \"Velmora GUI 1\""},
        {"a chunk whose CRC does not hold", starsat,
         [&](std::vector<std::uint8_t>& b) { b[chunkAt + 0x1000] ^= 1; },
         "its GUI chunk's CRC does not hold"},
        {"a SHA-256 that is no digest", starsat,
         [](std::vector<std::uint8_t>& b) {
             const std::string field = "sha256 64\n";
             auto at = std::search(b.begin(), b.end(), field.begin(), field.end());
             at[field.size()] = 'X';
         },
         "its SHA-256 is not 64 hex digits"},
        {"another brand's name", library_ / "Condor-0xF0000.gui", [](std::vector<std::uint8_t>&) {},
         "its GUI is not the Condor GUI its name tells"},
        {"a length of more digits than any", starsat,
         [](std::vector<std::uint8_t>& b) {
             const std::string field = "dump 8";
             auto at = std::search(b.begin(), b.end(), field.begin(), field.end());
             b.insert(at + field.size() - 1, 30, '9');
         },
         "its field \"dump\" is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(library_);
        fs::create_directory(library_);
        ::chmod(library_.c_str(), 0700);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        velmora::testing::WriteFile(c.file.string(), bytes);
        const Brand brand = c.file == starsat ? Brand::Starsat : Brand::Condor;
        try {
            LibraryGuiFor(Layout::F0000, brand);
            ADD_FAILURE() << "taken";
        } catch (const Error& refusal) {
            EXPECT_EQ(std::string(refusal.what()),
                      c.file.string() + " in the GUI library is damaged: " + c.told);
        }
    }
    // A link in the library's place is not followed, even to a good file.
    fs::remove_all(library_);
    fs::create_directory(library_);
    ::chmod(library_.c_str(), 0700);
    velmora::testing::WriteFile(temp_.file("good.gui"), good);
    fs::create_symlink(temp_.file("good.gui"), starsat);
    try {
        LibraryGuiFor(Layout::F0000, Brand::Starsat);
        ADD_FAILURE() << "followed";
    } catch (const Error& refusal) {
        EXPECT_EQ(
            std::string(refusal.what()),
            "Cannot read " + starsat.string() + ": it is a symbolic link, which is not followed");
    }
    // An import asked to replace it puts a file of its own in the link's place.
    Import(Sample("beta"), ExistingGui::Replaced);
    EXPECT_FALSE(fs::is_symlink(starsat));
    EXPECT_EQ(ReadFile(temp_.file("good.gui")), good);
}

// What a library file keeps is given back byte for byte, whatever bytes a dump's name holds.
TEST_F(GuiLibraryTest, AnyDumpNameIsKeptAsItIs) {
    const std::string name = "receiver\n2\xFF dump 9\n.bin";
    const LibraryGui gui = Import(Dump(name, SampleBytes("gamma")));
    EXPECT_EQ(gui.dumpName, name);
    EXPECT_EQ(LibraryGuiFor(Layout::F0000, Brand::Condor), gui);
    EXPECT_EQ(LibraryGuiOfFileBytes(LibraryGuiFileBytes(gui), Layout::F0000, Brand::Condor, "x"),
              gui);
}

TEST(StandInWarning, NamesTheBrandAndTellsTheReceiverHasNoMenu) {
    EXPECT_EQ(StandInWarning(Layout::F0000, Brand::Fte),
              "The Fte GUI of the 0xF0000 layout is a stand-in made by Velmora, not Fte's own "
              "menu: a receiver flashed with it has no working menu");
}

}  // namespace
}  // namespace velmora::brandgui
