// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/FirmwareChanges.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/StandInEncoder.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

// The moments a run is killed at, spread evenly from its start to a little past the end of
// an undisturbed run, so that some kills land before the write, some in it and some after.
constexpr int kKillMoments = 30;
constexpr double kPastTheEnd = 1.3;

// The entries of a folder without the hidden names a change of `name` gives its new content
// (".<name>.velmora-" and eight letters or digits) for the moment before the rename: a kill
// that lands in that moment leaves one, which the next change of the file removes.
std::vector<std::string> WithoutHiddenNewContent(std::vector<std::string> entries,
                                                 const std::string& name) {
    const std::string prefix = "." + name + ".velmora-";
    std::erase_if(entries, [&](const std::string& entry) {
        return entry.size() == prefix.size() + 8 && entry.starts_with(prefix);
    });
    return entries;
}

class CliKilled : public ::testing::TestWithParam<FirmwareChange> {
  protected:
    velmora::testing::TempDir temp_;
    // Every encoding gives a sample's still: the new file is the same on every run.
    logo::testing::StandInEncoder encoder_{
        temp_.path() / "stand-in",
        logo::testing::WritesStill(mpeg2lib::testing::SampleStills()[0].stream)};
};

// velmora-cli, run as a process of its own, is killed with SIGKILL at moments spread over a
// whole run: afterwards the firmware file is byte for byte the old one or the new one, and
// its folder holds nothing else.
TEST_P(CliKilled, LeavesTheOldFileOrTheNewOneAndNothingBeside) {
    const FirmwareChange& change = GetParam();
    const std::filesystem::path folder = temp_.path() / "firmware";
    std::filesystem::create_directory(folder);
    const std::string name = std::string(change.family) + ".bin";
    const std::string file = (folder / name).string();
    const std::string scratch = temp_.file("scratch");
    const std::vector<std::uint8_t> old = ReadFile(velmora::testing::SamplePath(change.family));

    // Undisturbed runs give the new content and how long a run takes: the longer of two, as
    // a busy machine slows some runs down.
    std::chrono::steady_clock::duration run{};
    for (int measured = 0; measured < 2; ++measured) {
        WriteFile(file, old);
        const auto start = std::chrono::steady_clock::now();
        const CliResult result = RunCliProcess(change.args(file), scratch);
        run = std::max(run, std::chrono::steady_clock::now() - start);
        ASSERT_EQ(result.exit, 0) << result.err;
    }
    const std::vector<std::uint8_t> changed = ReadFile(file);
    ASSERT_NE(changed, old);

    int oldKept = 0;
    int newWritten = 0;
    for (int moment = 0; moment < kKillMoments; ++moment) {
        const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            run * (kPastTheEnd * moment / (kKillMoments - 1)));
        SCOPED_TRACE("killed after " +
                     std::to_string(std::chrono::duration<double, std::milli>(delay).count()) +
                     " ms");
        WriteFile(file, old);
        CliProcess process(change.args(file), scratch);
        std::this_thread::sleep_for(delay);
        process.kill();
        process.wait();

        const std::vector<std::uint8_t> now = ReadFile(file);
        EXPECT_TRUE(now == old || now == changed) << "the file holds neither";
        oldKept += now == old ? 1 : 0;
        newWritten += now == changed ? 1 : 0;
        EXPECT_EQ(WithoutHiddenNewContent(DirectoryEntries(folder), name),
                  std::vector<std::string>{name});
    }
    std::cout << "[ killed   ] " << oldKept << " runs left the old file, " << newWritten
              << " the new one; a run takes "
              << std::chrono::duration<double, std::milli>(run).count() << " ms\n";

    // What a kill between naming and renaming left goes with the next change, and the
    // scratch folders of the killed runs with the next run (only the logo replacement makes
    // one: the other changes leave the scratch directory unmade).
    WriteFile(file, old);
    ASSERT_EQ(RunCliProcess(change.args(file), scratch).exit, 0);
    EXPECT_EQ(ReadFile(file), changed);
    EXPECT_EQ(DirectoryEntries(folder), std::vector<std::string>{name});
    if (std::filesystem::exists(scratch)) {
        EXPECT_EQ(DirectoryEntries(scratch), std::vector<std::string>{});
    }

    // Wherever a run was killed, the store of originals lost nothing: revert writes the old
    // file back, and the store holds its own files only, no hidden one a killed write left.
    const CliResult reverted = RunCliProcess({"revert", file}, scratch);
    EXPECT_EQ(reverted.exit, 0) << reverted.err;
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(DirectoryEntries(folder), std::vector<std::string>{name});
    const std::string store = std::string(std::getenv("XDG_DATA_HOME")) + "/velmora/originals";
    for (const std::string& entry : DirectoryEntries(store)) {
        EXPECT_FALSE(entry.starts_with('.')) << entry;
    }
}

// One change of each command: the write is the same for their other forms.
INSTANTIATE_TEST_SUITE_P(EachCommand, CliKilled,
                         ::testing::Values(FirmwareChangeNamed("GuiInstall"),
                                           FirmwareChangeNamed("LogoReplaceBoot"),
                                           FirmwareChangeNamed("ChunkReplace")),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmora::cli
