// SPDX-License-Identifier: GPL-3.0-or-later
// Every test of velmora-cli, in this process or as a process of its own, keeps the originals
// of the files it changes in a data home of the test program's own, never in the user's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::cli {
namespace {

class TestDataHome : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_.emplace();
        setting_.emplace("XDG_DATA_HOME", folder_->file("data"));
    }
    void TearDown() override {
        setting_.reset();
        folder_.reset();
    }

  private:
    std::optional<velmora::testing::TempDir> folder_;
    std::optional<scratch::ScopedEnv> setting_;
};

const ::testing::Environment* const kTestDataHome =
    ::testing::AddGlobalTestEnvironment(new TestDataHome);

}  // namespace
}  // namespace velmora::cli
