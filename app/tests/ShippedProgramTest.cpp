// SPDX-License-Identifier: GPL-3.0-or-later
// The installed velmora obeys none of the test build's switches.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>

#include "app/tests/support/VelmoraProcess.h"
#include "app/tests/support/VirtualDisplay.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;
using velmora::testing::TempDir;

// Started with VELMORA_TEST_LOG and VELMORA_SCREENSHOT naming files, the program shows the
// about box a user answers, opens its file in a window that stays up, and writes neither
// file.
TEST(ShippedProgram, TheTestSwitchesDoNothing) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Started()) << "cannot start Xvfb (scripts/setup.sh installs it)";
    const TempDir temp;
    ProgramSurroundings surroundings = ShippedRunIn(temp.path(), display.Name());
    surroundings.screenshot = temp.path() / "window.png";
    VelmoraProcess run(surroundings, {SamplePath("delta")});

    // The about box is the one window without a title; the test log would have answered it.
    const std::optional<ShownWindow> about = WaitForWindowTitled(display, QString());
    ASSERT_TRUE(about.has_value());
    display.AskToClose(about->id);
    ASSERT_TRUE(WaitForWindowTitled(display, QStringLiteral("delta.bin \u2014 Velmora")));

    ::kill(static_cast<pid_t>(run.process().processId()), SIGTERM);
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(run.process().exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(surroundings.testLog));
    EXPECT_FALSE(std::filesystem::exists(surroundings.screenshot));
}

}  // namespace
}  // namespace velmora::app::testing
