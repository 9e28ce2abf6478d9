#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch/tests/ScopedEnv.h"
#include "common/testing/TestFiles.h"

namespace velmora::scratch {

// Each test gets a scratch directory of its own: VELMORA_SCRATCH_DIR names a folder, not yet
// made, inside a fresh temporary directory.
class ScratchTest : public ::testing::Test {
  protected:
    std::string scratchFile(std::string_view name) const { return (scratch_ / name).string(); }

    velmora::testing::TempDir temp_;
    std::filesystem::path scratch_ = temp_.path() / "scratch";
    ScopedEnv scratchSetting_{"VELMORA_SCRATCH_DIR", scratch_.string()};
};

}  // namespace velmora::scratch
