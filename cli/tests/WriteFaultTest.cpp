// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "cli/tests/FirmwareChanges.h"
#include "common/FileReplace.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/StandInEncoder.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::ReplaceFaultCase;

class CliWriteFault
    : public scratch::ScratchTest,
      public ::testing::WithParamInterface<std::tuple<FirmwareChange, ReplaceFaultCase>> {
  protected:
    // Every encoding gives a sample's still at once: the encoder is not what is tested.
    logo::testing::StandInEncoder encoder_{
        temp_.path() / "stand-in",
        logo::testing::WritesStill(mpeg2lib::testing::SampleStills()[0].stream)};
};

// The write of the firmware file fails at each of its steps in turn: velmora-cli says why
// in one line on stderr and ends with 1, prints nothing else, and leaves the file byte for
// byte and its folder with the files it held.
TEST_P(CliWriteFault, TellsTheFailureAndLeavesTheFileAndItsFolder) {
    const auto& [change, fault] = GetParam();
    const std::filesystem::path folder = temp_.path() / "firmware";
    std::filesystem::create_directory(folder);
    const std::string file = (folder / (std::string(change.family) + ".bin")).string();
    std::filesystem::copy_file(velmora::testing::SamplePath(change.family), file);
    const std::vector<std::uint8_t> old = ReadFile(file);

    CliResult result;
    {
        const ScopedReplaceFault injected(file, velmora::testing::FaultOf(fault));
        result = Cli(change.args(file));
    }
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velmora-cli: " + velmora::testing::FailureMessage(file, fault) + "\n");
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(DirectoryEntries(folder),
              std::vector<std::string>{std::string(change.family) + ".bin"});
}

INSTANTIATE_TEST_SUITE_P(EachStep, CliWriteFault,
                         ::testing::Combine(::testing::ValuesIn(kFirmwareChanges),
                                            ::testing::ValuesIn(velmora::testing::kReplaceFaults)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    velmora::testing::TestNameOf(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace velmora::cli
