// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/TestFiles.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::scratch {

// Each test gets a scratch directory of its own: VELMORA_SCRATCH_DIR names a folder, not yet
// made, inside a fresh temporary directory.
class ScratchTest : public ::testing::Test {
  protected:
    std::string scratchFile(std::string_view name) const { return (scratch_ / name).string(); }
    // The scratch directory as a program that started now would decide it.
    static Scratch TestScratch() { return Scratch::FromEnvironment(); }

    velmora::testing::TempDir temp_;
    std::filesystem::path scratch_ = temp_.path() / "scratch";
    ScopedEnv scratchSetting_{"VELMORA_SCRATCH_DIR", scratch_.string()};
};

}  // namespace velmora::scratch
