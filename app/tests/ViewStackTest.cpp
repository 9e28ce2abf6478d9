// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/ViewStack.h"

namespace velmora::app::testing {
namespace {

using MainWindowSizeTest = WindowTest;

// The views' places: the brand panels with the status bar at 222, the logo view with it at
// 294, the chunk table wider, and the window the toolbar alone once they are gone.
TEST_F(MainWindowSizeTest, TheWindowTakesTheSizeOfTheViewShownAndItsStatusBar) {
    MainWindow& form = Start();
    auto* views = Find<ViewStack>(form, QStringLiteral("viewArea"));
    views->show(View::Logo);
    LogoFrame(form)->show();
    EXPECT_EQ(form.size(), QSize(433, 48 + 241));
    views->showWithStatusBar(View::Logo);
    EXPECT_EQ(StatusBarOf(form)->y(), 294);
    EXPECT_EQ(form.size(), QSize(433, 294 + 19));
    // An empty view keeps the height the last one gave the status bar.
    views->show(View::None);
    EXPECT_EQ(form.size(), QSize(433, 294 + 19));
    views->showWithStatusBar(View::BrandPanels);  // the panels hidden: the area stays
    EXPECT_EQ(form.size(), QSize(433, 222 + 19));
    views->showWithStatusBar(View::ChunkTable);
    ChunkTableOf(form)->show();
    EXPECT_EQ(form.size(), QSize(600, 331 + 19));
    EXPECT_EQ(GeometryInWindow(*ChunkTableOf(form)), QRect(0, 48, 600, 280));
    StatusBarOf(form)->hide();
    views->show(View::None);
    EXPECT_EQ(form.size(), QSize(433, 45));
}

// Made larger by the user, the window keeps its size and the chunk table grows with it; the
// window cannot be made smaller than its view.
TEST_F(MainWindowSizeTest, TheChunkTableFollowsAWindowMadeLarger) {
    MainWindow& form = Start();
    auto* views = Find<ViewStack>(form, QStringLiteral("viewArea"));
    ChunkTableOf(form)->show();
    views->showWithStatusBar(View::ChunkTable);
    form.resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(900, 600));
    EXPECT_EQ(GeometryInWindow(*ChunkTableOf(form)), QRect(0, 48, 900, 600 - 48 - 19 - 3));
    EXPECT_EQ(StatusBarOf(form)->geometry(), QRect(0, 600 - 19, 900, 19));
    form.resize(300, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(600, 350));
}

}  // namespace
}  // namespace velmora::app::testing
