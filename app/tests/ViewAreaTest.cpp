// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/ViewArea.h"

namespace velmora::app::testing {
namespace {

// A main window of a 40 px toolbar's height, a view area and a 20 px status bar, fitted as
// Velmora's is.
struct FittedWindow {
    QMainWindow window;
    QStatusBar* status = new QStatusBar;
    ViewArea* area;

    FittedWindow() {
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        auto* toolbar = new QWidget;
        toolbar->setFixedHeight(40);
        window.setMenuWidget(toolbar);
        status->setFixedHeight(20);
        window.setStatusBar(status);
        status->hide();
        area = new ViewArea(100, *status, &window);
        window.setCentralWidget(area);
    }
};

// The window grows and shrinks with the view area's controls and the status bar, at once.
TEST(ViewAreaTest, TheWindowFollowsTheVisibleControlsAndTheStatusBar) {
    FittedWindow fitted;
    auto* view = new QWidget(fitted.area);
    view->setGeometry(10, 5, 50, 30);
    view->hide();
    fitted.window.show();
    EXPECT_EQ(fitted.window.size(), QSize(100, 40));

    view->show();
    EXPECT_EQ(fitted.window.size(), QSize(100, 40 + 35));
    view->move(10, 15);
    EXPECT_EQ(fitted.window.size(), QSize(100, 40 + 45));
    view->resize(50, 10);
    EXPECT_EQ(fitted.window.size(), QSize(100, 40 + 25));

    // With the status bar the area is as tall as the view asks, also shorter than the view.
    fitted.area->setHeightOverStatusBar(12);
    fitted.status->show();
    EXPECT_EQ(fitted.window.size(), QSize(100, 40 + 12 + 20));
    EXPECT_EQ(fitted.status->y(), 40 + 12);
    view->hide();
    EXPECT_EQ(fitted.window.size(), QSize(100, 40 + 12 + 20));
    fitted.status->hide();
    EXPECT_EQ(fitted.window.size(), QSize(100, 40));
    // The user cannot resize it.
    EXPECT_EQ(fitted.window.minimumSize(), fitted.window.maximumSize());
}

using MainWindowSizeTest = WindowTest;

// The views' places: the brand panels with the status bar at 222, the logo view with it at
// 294, and the window the toolbar alone once they are gone.
TEST_F(MainWindowSizeTest, LogoViewAndStatusBarMakeTheWindowGrow) {
    MainWindow& form = Start();
    LogoFrame(form)->show();
    EXPECT_EQ(form.size(), QSize(433, 48 + 241));
    form.viewArea->setHeightOverStatusBar(249);
    StatusBarOf(form)->show();
    EXPECT_EQ(StatusBarOf(form)->y(), 294);
    EXPECT_EQ(form.size(), QSize(433, 294 + 19));
    form.viewArea->setHeightOverStatusBar(177);  // the brand panels' height
    LogoFrame(form)->hide();
    EXPECT_EQ(form.size(), QSize(433, 222 + 19));
    StatusBarOf(form)->hide();
    EXPECT_EQ(form.size(), QSize(433, 45));
}

}  // namespace
}  // namespace velmora::app::testing
