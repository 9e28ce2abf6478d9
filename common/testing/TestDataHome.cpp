// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A test program looks for the user's data (the GUI library) in a folder of the build's that
// the build never makes, whoever runs it and whatever XDG_DATA_HOME the shell set: no test
// reads or writes the data of the user who runs the tests, and a command that only looks
// for it finds none, also as another user. The programs it starts inherit the setting. A
// test that keeps data sets XDG_DATA_HOME to a folder of its own.
class TestDataHome : public ::testing::Environment {
  public:
    void SetUp() override { ::setenv("XDG_DATA_HOME", VELMORA_TEST_DATA_HOME, 1); }
};

[[maybe_unused]] ::testing::Environment* const kTestDataHome =
    ::testing::AddGlobalTestEnvironment(new TestDataHome);

}  // namespace
