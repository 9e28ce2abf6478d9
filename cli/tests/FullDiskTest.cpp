// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "cli/tests/FirmwareChanges.h"
#include "cli/tests/SmallTmpfs.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/StandInEncoder.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;

// Room on the small disk beyond the firmware file: far less than a second copy of it.
constexpr std::size_t kSpare = 64 * 1024;

// How much the disk holding the firmware file has room for.
struct DiskRoom {
    std::string_view name;
    std::size_t copies;  // of the firmware file, besides kSpare
    bool fits;           // whether the new content can be written beside the old
};

constexpr DiskRoom kDiskRooms[] = {
    {"RoomForOneCopy", 1, false},
    {"RoomForTwoCopies", 2, true},
};

void PrintTo(const DiskRoom& room, std::ostream* out) {
    *out << room.name;
}

class CliFullDisk : public scratch::ScratchTest,
                    public ::testing::WithParamInterface<std::tuple<FirmwareChange, DiskRoom>> {
  protected:
    logo::testing::StandInEncoder encoder_{
        temp_.path() / "stand-in",
        logo::testing::WritesStill(mpeg2lib::testing::SampleStills()[0].stream)};
};

// The firmware file lies on a disk that has room for it but not for a second copy, or for
// two: the change is refused with the system's reason, the old file kept byte for byte, or
// it completes with what it writes on a roomy disk; either way nothing is left beside it.
// The scratch directory lies on another disk.
TEST_P(CliFullDisk, RefusesWithTheOldFileOrCompletes) {
    const auto& [change, room] = GetParam();
    const std::string name = std::string(change.family) + ".bin";
    const std::vector<std::uint8_t> old = ReadFile(velmora::testing::SamplePath(change.family));
    const SmallTmpfs disk(room.copies * old.size() + kSpare);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();

    const std::string roomy = temp_.file(name);
    velmora::testing::WriteFile(roomy, old);
    ASSERT_EQ(Cli(change.args(roomy)).exit, 0);
    const std::string file = disk.file(name);
    velmora::testing::WriteFile(file, old);

    const CliResult result = Cli(change.args(file));
    if (room.fits) {
        EXPECT_EQ(result.exit, 0) << result.err;
        EXPECT_EQ(ReadFile(file), ReadFile(roomy));
    } else {
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmora-cli: Cannot write " + file + ": No space left on device\n");
        EXPECT_EQ(ReadFile(file), old);
    }
    EXPECT_EQ(DirectoryEntries(disk.path()), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(EachChange, CliFullDisk,
                         ::testing::Combine(::testing::ValuesIn(kFirmwareChanges),
                                            ::testing::ValuesIn(kDiskRooms)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::string(std::get<1>(test.param).name);
                         });

}  // namespace
}  // namespace velmora::cli
