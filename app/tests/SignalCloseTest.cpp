// SPDX-License-Identifier: GPL-3.0-or-later
// The built program ended by a signal: it cleans up as closing does, without a dialog.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>

#include "app/instance/InstanceStore.h"
#include "app/tests/support/VelmoraProcess.h"
#include "app/tests/support/VirtualDisplay.h"
#include "common/testing/TestFiles.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

TEST(SignalClose, TermIntAndHupEndTheProgramAsClosingDoesWithoutADialog) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const velmora::testing::TempDir temp;
        const ProgramSurroundings surroundings{temp.path() / "scratch", temp.path() / "runtime",
                                               temp.path() / "config", temp.path() / "run.log"};
        VelmoraProcess run(surroundings, {velmora::testing::SamplePath("delta")});
        // Up: the program's own handles published, the about box answered and the file open.
        const scratch::ScopedEnv config("XDG_CONFIG_HOME", (temp.path() / "config").string());
        ASSERT_TRUE(WaitUntil([&] {
            const std::optional<InstanceHandles> handles = ReadInstanceHandles();
            return handles && handles->FirstApplicationHandle == run.process().processId();
        }));
        ASSERT_TRUE(
            run.WaitForLogLine(QStringLiteral("opened: ") +
                               QString::fromStdString(velmora::testing::SamplePath("delta"))));
        const std::filesystem::path own = WindowFolderIn(surroundings.scratchDir);
        ASSERT_FALSE(own.empty());
        for (const std::string_view name : scratch::ScratchFiles) {
            velmora::testing::WriteFile((own / name).string(), "left over");
        }
        ASSERT_TRUE(std::filesystem::exists(own / "mpeg2lib.dll"));

        const auto sent = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(run.process().processId()), signal);
        ASSERT_TRUE(run.WaitForEnd());
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2));
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(surroundings.scratchDir));
        // The about box of the start only: closing by a signal shows none.
        EXPECT_EQ(run.LogLines(),
                  (QStringList{QStringLiteral("modal: aboutDialog"),
                               QStringLiteral("opened: ") +
                                   QString::fromStdString(velmora::testing::SamplePath("delta"))}));
    }
}

// Before the window is up, while the about box of the start-up waits for its OK: the signal
// ends the program all the same, the box with it, and deletes its scratch files.
TEST(SignalClose, TermIntAndHupWhileTheAboutBoxIsShownEndTheProgram) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Started()) << "cannot start Xvfb (scripts/setup.sh installs it)";
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const velmora::testing::TempDir temp;
        ProgramSurroundings surroundings{temp.path() / "scratch", temp.path() / "runtime",
                                         temp.path() / "config", temp.path() / "run.log"};
        surroundings.x11Display = display.Name();
        VelmoraProcess run(surroundings, {velmora::testing::SamplePath("delta")});
        // The about box is the one window without a title.
        ASSERT_TRUE(WaitForWindowTitled(display, QString()).has_value());
        ASSERT_TRUE(
            std::filesystem::exists(WindowFolderIn(surroundings.scratchDir) / "mpeg2lib.dll"));

        ::kill(static_cast<pid_t>(run.process().processId()), signal);
        ASSERT_TRUE(run.WaitForEnd());
        EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process().exitCode(), 0);
        EXPECT_TRUE(std::filesystem::is_empty(surroundings.scratchDir));
    }
}

}  // namespace
}  // namespace velmora::app::testing
