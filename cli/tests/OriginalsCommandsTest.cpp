// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/CliRunner.h"
#include "cli/tests/FirmwareChanges.h"
#include "cli/tests/SmallTmpfs.h"
#include "common/Sha256.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

constexpr unsigned kOtherUser = 12345;
constexpr unsigned kThirdUser = 23456;

std::string HexOf(const std::vector<std::uint8_t>& bytes) {
    return Sha256Hex(Sha256(bytes));
}

// A copy of a sample in a folder of its own, changed by velmora-cli in this process, the
// store of originals in a data home of the test's own.
class CliOriginals : public ::testing::Test {
  protected:
    CliOriginals() {
        std::filesystem::create_directory(folder_);
        WriteFile(file_, original_);
    }

    std::vector<std::string> Entries() const { return DirectoryEntries(folder_); }

    velmora::testing::TempDir temp_;
    std::string dataHome_ = temp_.file("data");
    scratch::ScopedEnv dataSetting_{"XDG_DATA_HOME", dataHome_};
    std::string store_ = dataHome_ + "/velmora/originals";
    std::filesystem::path folder_ = temp_.path() / "firmware";
    std::string file_ = (folder_ / "fw.bin").string();
    std::vector<std::uint8_t> original_ = ReadFile(SamplePath("delta"));
};

// The keep is silent: a change prints what it printed without the store, and the store
// lists the original once, and the file's way back through each change, as text and JSON.
TEST_F(CliOriginals, ListsWhatIsKeptAndEachFilesWayBack) {
    const std::string unkept = temp_.file("unkept.bin");
    WriteFile(unkept, original_);
    const CliResult plain = Cli({"gui", "install", unkept, "Fte", "--no-keep"});
    const CliResult kept = Cli({"gui", "install", file_, "Fte"});
    EXPECT_EQ(kept.exit, 0) << kept.err;
    EXPECT_EQ(kept.out, plain.out);
    EXPECT_EQ(kept.err, plain.err);  // the stand-in's warning alone
    const std::vector<std::uint8_t> installed = ReadFile(file_);
    ASSERT_EQ(
        Cli({"chunk", "replace", file_, "bootlogo", mpeg2lib::testing::SampleStills()[1].stream})
            .exit,
        0);
    const std::vector<std::uint8_t> replaced = ReadFile(file_);

    const CliResult list = Cli({"originals"});
    EXPECT_EQ(list.exit, 0) << list.err;
    EXPECT_TRUE(list.out.starts_with("DIGEST")) << list.out;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << list.out;
    EXPECT_TRUE(
        Contains(list.out, HexOf(original_) + "  " + std::to_string(original_.size()) + "  "))
        << list.out;
    EXPECT_TRUE(list.out.ends_with("Z  " + file_ + "\n")) << list.out;
    const nlohmann::json listed = nlohmann::json::parse(Cli({"originals", "--json"}).out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["digest"], HexOf(original_));
    EXPECT_EQ(listed[0]["size"], original_.size());
    EXPECT_EQ(listed[0]["file"], file_);
    EXPECT_EQ(listed[0]["time"].get<std::string>().size(), 20u);

    const CliResult chain = Cli({"originals", file_});
    EXPECT_EQ(chain.exit, 0) << chain.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < chain.out.size();) {
        const std::size_t end = chain.out.find('\n', at);
        lines.push_back(chain.out.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u) << chain.out;
    EXPECT_TRUE(lines[0].starts_with("DIGEST")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(HexOf(replaced) + "  chunk replace  ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with(HexOf(installed) + "  gui install    ")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with(HexOf(original_) + "  original       ")) << lines[3];
    const nlohmann::json way = nlohmann::json::parse(Cli({"originals", file_, "--json"}).out);
    ASSERT_EQ(way.size(), 3u);
    EXPECT_EQ(way[0]["changed_by"], "chunk replace");
    EXPECT_EQ(way[1]["digest"], HexOf(installed));
    EXPECT_TRUE(way[2]["changed_by"].is_null());
    EXPECT_EQ(way[2]["file"], file_);

    // A content the store does not know: said, exit status 1, an empty JSON array.
    const std::string stranger = temp_.file("stranger.bin");
    WriteFile(stranger, ReadFile(SamplePath("gamma")));
    const CliResult unknown = Cli({"originals", stranger});
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_EQ(unknown.out, stranger + ": the store of originals does not know its content (" +
                               HexOf(ReadFile(stranger)) + ")\n");
    const CliResult unknownJson = Cli({"originals", stranger, "--json"});
    EXPECT_EQ(unknownJson.exit, 1);
    EXPECT_EQ(unknownJson.out, "[\n]\n");
}

// revert writes the original back all-or-nothing, as a change the store records; a file
// that holds it is left alone, and one the store does not know is refused untouched.
TEST_F(CliOriginals, RevertWritesTheOriginalBackAsARecordedChange) {
    ASSERT_EQ(Cli({"gui", "install", file_, "Fte"}).exit, 0);
    ASSERT_EQ(Cli({"gui", "install", file_, "Starsat"}).exit, 0);
    const std::vector<std::uint8_t> changed = ReadFile(file_);

    const std::string out = temp_.file("out.bin");
    WriteFile(out, "an older output");
    const CliResult toOut = Cli({"revert", file_, "-o", out});
    EXPECT_EQ(toOut.exit, 0) << toOut.err;
    EXPECT_EQ(ReadFile(out), original_);
    EXPECT_EQ(ReadFile(file_), changed);

    const CliResult reverted = Cli({"revert", file_});
    EXPECT_EQ(reverted.exit, 0) << reverted.err;
    EXPECT_TRUE(reverted.out.starts_with(file_ + ": the original kept ")) << reverted.out;
    EXPECT_TRUE(reverted.out.ends_with(" from " + file_ + " (" + HexOf(original_) + ")\n"))
        << reverted.out;
    EXPECT_EQ(ReadFile(file_), original_);
    EXPECT_EQ(Entries(), std::vector<std::string>{"fw.bin"});

    const CliResult again = Cli({"revert", file_});
    EXPECT_EQ(again.exit, 0);
    EXPECT_EQ(again.out, file_ + ": holds its original already\n");

    // The revert is a change as any: after it, a change of the file leads back to the
    // original again, which the store keeps once; the older output's bytes are kept too.
    ASSERT_EQ(Cli({"gui", "install", file_, "Fte"}).exit, 0);
    const nlohmann::json way = nlohmann::json::parse(Cli({"originals", file_, "--json"}).out);
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[1]["digest"], HexOf(original_));
    const nlohmann::json listed = nlohmann::json::parse(Cli({"originals", "--json"}).out);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1]["file"], out);

    const std::string stranger = temp_.file("stranger.bin");
    WriteFile(stranger, ReadFile(SamplePath("gamma")));
    const CliResult refused = Cli({"revert", stranger});
    EXPECT_EQ(refused.exit, 2);
    EXPECT_TRUE(refused.err.starts_with("velmora-cli: The store of originals (" + store_ +
                                        "/) does not know the content of " + stranger))
        << refused.err;
    EXPECT_EQ(ReadFile(stranger), ReadFile(SamplePath("gamma")));
}

// --no-keep changes the file and leaves the store unmade; every command that changes a file
// offers it. Keeping turned off in the settings does the same for every run.
TEST_F(CliOriginals, NoKeepChangesWithoutTheStore) {
    EXPECT_EQ(Cli({"gui", "install", file_, "Fte", "--no-keep"}).exit, 0);
    EXPECT_NE(ReadFile(file_), original_);
    EXPECT_FALSE(std::filesystem::exists(dataHome_));

    // keep=off in the store's settings: the change is written, the index is not even read.
    std::filesystem::create_directories(store_);
    ::chmod((dataHome_ + "/velmora").c_str(), 0700);
    ::chmod(store_.c_str(), 0700);
    WriteFile(store_ + "/settings", "keep=off\n");
    WriteFile(store_ + "/index", "not an index\n");
    const CliResult off = Cli({"gui", "install", file_, "Starsat"});
    EXPECT_EQ(off.exit, 0) << off.err;
    EXPECT_EQ(DirectoryEntries(store_), (std::vector<std::string>{"index", "settings"}));
    for (const std::vector<std::string>& help :
         {std::vector<std::string>{"gui", "install", "--help"},
          {"logo", "replace", "--help"},
          {"chunk", "replace", "--help"},
          {"fixcrc", "--help"},
          {"revert", "--help"}}) {
        EXPECT_TRUE(Contains(Cli(help).out, "--no-keep")) << help[0];
    }
}

// A firmware file whose main code has one byte changed: fixcrc's change.
std::vector<std::string> FixCrcArgs(const std::string& file) {
    std::vector<std::uint8_t> bytes = ReadFile(file);
    bytes[0x10200] ^= 0x21;
    WriteFile(file, bytes);
    return {"fixcrc", file};
}

// Each command that changes a firmware file, as the refusal tests run it.
std::vector<std::pair<std::string, std::function<std::vector<std::string>(const std::string&)>>>
EveryChange() {
    std::vector<std::pair<std::string, std::function<std::vector<std::string>(const std::string&)>>>
        changes;
    for (const FirmwareChange& change : kFirmwareChanges) {
        if (change.family == std::string_view("delta"))
            changes.emplace_back(change.name, change.args);
    }
    changes.emplace_back("FixCrc", FixCrcArgs);
    return changes;
}

// A store that cannot be written refuses every change with its reason, the firmware file
// untouched and nothing beside it; --no-keep then writes it.
TEST_F(CliOriginals, AStoreThatCannotBeWrittenRefusesEveryChange) {
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string reason;
        bool needsRoot = false;
    };
    const std::string velmora = dataHome_ + "/velmora";
    const Case cases[] = {
        {"a link as the store",
         [&] {
             std::filesystem::create_directories(temp_.file("elsewhere"));
             std::filesystem::create_directories(velmora);
             std::filesystem::create_directory_symlink(temp_.file("elsewhere"), store_);
         },
         "Cannot keep Velmora's data in " + store_ + ": it is a symbolic link"},
        {"a link as the index",
         [&] {
             std::filesystem::create_directories(store_);
             ::chmod(velmora.c_str(), 0700);
             ::chmod(store_.c_str(), 0700);
             WriteFile(temp_.file("elsewhere"), "the user's");
             std::filesystem::create_symlink(temp_.file("elsewhere"), store_ + "/index");
         },
         "Cannot use " + store_ + "/index: it is a symbolic link"},
        {"another user's store",
         [&] {
             std::filesystem::create_directories(store_);
             ::chmod(velmora.c_str(), 0700);
             ::chmod(store_.c_str(), 0700);
             ::chown(store_.c_str(), kOtherUser, kOtherUser);
         },
         "Cannot keep Velmora's data in " + store_ + ": it belongs to another user", true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) continue;
        for (const auto& [name, args] : EveryChange()) {
            SCOPED_TRACE(c.name + ", " + name);
            std::filesystem::remove_all(dataHome_);
            std::filesystem::remove_all(temp_.file("elsewhere"));
            WriteFile(file_, original_);
            c.make();
            const std::vector<std::string> command = args(file_);
            const std::vector<std::uint8_t> before = ReadFile(file_);
            const CliResult refused = Cli(command);
            EXPECT_EQ(refused.exit, 2);
            EXPECT_EQ(refused.err, "velmora-cli: Cannot keep the original of " + file_ +
                                       ", so it was not changed: " + c.reason +
                                       " (--no-keep changes it without keeping)\n");
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(ReadFile(file_), before);
            EXPECT_EQ(Entries(), std::vector<std::string>{"fw.bin"});
            std::vector<std::string> unkept = command;
            unkept.push_back("--no-keep");
            EXPECT_EQ(Cli(unkept).exit, 0);
            EXPECT_NE(ReadFile(file_), before);
        }
    }
}

// A full disk under the store, and a store folder its user may not write (velmora-cli run
// as that user): refused with the system's reason, the firmware file untouched.
TEST_F(CliOriginals, AFullDiskOrAnUnwritableStoreRefusesTheChange) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small disk and act as a user";
    SmallTmpfs disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    WriteFile(disk.file("filler"), std::vector<std::uint8_t>(60 * 1024, 0));
    {
        const scratch::ScopedEnv fullData("XDG_DATA_HOME", disk.file("data"));
        const CliResult full = Cli({"gui", "install", file_, "Fte"});
        EXPECT_EQ(full.exit, 2);
        EXPECT_TRUE(Contains(full.err, "so it was not changed: Cannot write " + disk.file("data") +
                                           "/velmora/originals/" + HexOf(original_) +
                                           ": No space left on device"))
            << full.err;
        EXPECT_EQ(ReadFile(file_), original_);
        EXPECT_EQ(Entries(), std::vector<std::string>{"fw.bin"});
    }

    // The user's own store, made read-only by the user.
    const std::filesystem::path home = temp_.path() / "home";
    const std::string data = (home / "data").string();
    const std::string store = data + "/velmora/originals";
    std::filesystem::create_directories(store);
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    for (const std::string& path : {home.string(), data, data + "/velmora", store}) {
        ASSERT_EQ(::chown(path.c_str(), kThirdUser, kThirdUser), 0);
        ::chmod(path.c_str(), 0700);
    }
    ::chmod(store.c_str(), 0500);
    const std::string mine = (home / "mine.bin").string();
    WriteFile(mine, original_);
    ASSERT_EQ(::chown(mine.c_str(), kThirdUser, kThirdUser), 0);
    const scratch::ScopedEnv userData("XDG_DATA_HOME", data);
    const CliResult unwritable =
        RunCliProcess({"gui", "install", mine, "Fte"}, (home / "scratch").string(),
                      AsUser(kThirdUser, kThirdUser));
    EXPECT_EQ(unwritable.exit, 2);
    EXPECT_TRUE(Contains(unwritable.err, "Cannot keep the original of " + mine +
                                             ", so it was not changed: Cannot use " + store +
                                             "/lock: Permission denied"))
        << unwritable.err;
    EXPECT_EQ(ReadFile(mine), original_);
    EXPECT_EQ(DirectoryEntries(home), (std::vector<std::string>{"data", "mine.bin"}));
}

// flashcheck and fixcrc take the kept original of FILE's content when no --against is given:
// a stand-in GUI installed fails the check, and a CRC failing as the chip was read is told.
TEST_F(CliOriginals, FlashCheckAndFixCrcTakeTheKeptOriginal) {
    const CliResult unknown = Cli({"flashcheck", file_});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_TRUE(Contains(unknown.err, "the store of originals does not know its content"))
        << unknown.err;

    ASSERT_EQ(Cli({"gui", "install", file_, "Fte"}).exit, 0);
    const CliResult checked = Cli({"flashcheck", file_});
    EXPECT_EQ(checked.exit, 1) << checked.err;
    EXPECT_TRUE(Contains(checked.out, "FAILED  gui")) << checked.out;
    EXPECT_EQ(checked.out, Cli({"flashcheck", file_, "--against", SamplePath("delta")}).out);

    // A dump whose CRC failed as it was read: kept by a change of another chunk.
    std::vector<std::uint8_t> damaged = original_;
    damaged[0x10000 + 12] ^= 0x01;  // the main code's CRC field
    const std::string dump = (folder_ / "damaged.bin").string();
    WriteFile(dump, damaged);
    ASSERT_EQ(Cli({"gui", "install", dump, "Starsat"}).exit, 0);
    const CliResult repaired = Cli({"fixcrc", dump, "--dry-run"});
    EXPECT_EQ(repaired.exit, 0) << repaired.err;
    EXPECT_TRUE(Contains(repaired.err, "likely a bad read")) << repaired.err;
    EXPECT_FALSE(Contains(repaired.err, "--against ORIGINAL tells")) << repaired.err;
}

}  // namespace
}  // namespace velmora::cli
