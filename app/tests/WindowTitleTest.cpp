// SPDX-License-Identifier: GPL-3.0-or-later
// The title bars of the built program's windows, as an X server holds them for the window
// manager.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/tests/support/VelmoraProcess.h"
#include "app/tests/support/VirtualDisplay.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::TempDir;

// Waits until the display shows `count` windows and returns them.
std::vector<ShownWindow> WaitForWindows(VirtualDisplay& display, std::size_t count) {
    std::vector<ShownWindow> shown;
    EXPECT_TRUE(WaitUntil([&] {
        shown = display.ShownWindows();
        return shown.size() == count;
    })) << "shown: "
        << shown.size();
    return shown;
}

TEST(WindowTitleTest, AboutBoxTitleIsEmptyWhileTheOtherWindowsKeepTheirTitles) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Started()) << "cannot start Xvfb (scripts/setup.sh installs it)";
    const TempDir temp;
    ProgramSurroundings surroundings{temp.path() / "scratch", temp.path() / "runtime",
                                     temp.path() / "config", temp.path() / "dialogs.log"};
    surroundings.x11Display = display.Name();
    // A missing file, so that an error box follows the about box and the main window.
    VelmoraProcess run(surroundings, {temp.file("missing.bin")});

    // At start the about box is the only window.
    const std::vector<ShownWindow> atStart = WaitForWindows(display, 1);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_EQ(atStart[0].size, QSize(222, 164)) << "the about box";
    EXPECT_EQ(atStart[0].title, QString()) << atStart[0].title.toStdString();
    EXPECT_EQ(atStart[0].legacyTitle, QString()) << atStart[0].legacyTitle.toStdString();

    // Closed, it lets the main window open, and the error box about the file comes up.
    display.AskToClose(atStart[0].id);
    std::vector<ShownWindow> afterwards = WaitForWindows(display, 2);
    ASSERT_EQ(afterwards.size(), 2u);
    std::ranges::sort(afterwards, {}, &ShownWindow::title);
    // The error box, then the main window.
    const QString expected[] = {QStringLiteral("Velmora"), QStringLiteral("Velmora ")};
    for (std::size_t i = 0; i < afterwards.size(); ++i) {
        EXPECT_EQ(afterwards[i].title, expected[i]);
        EXPECT_EQ(afterwards[i].legacyTitle, expected[i]);
    }
    EXPECT_EQ(afterwards[1].size, QSize(433, 45)) << "the main window";
}

}  // namespace
}  // namespace velmora::app::testing
