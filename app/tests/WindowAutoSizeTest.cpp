// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFrame>

#include "app/tests/support/WindowFixture.h"
#include "app/window/WindowAutoSize.h"

namespace velmora::app::testing {
namespace {

// The expected sizes are the right and bottom edges of the visible children, measured from the
// window's origin, so a hidden child counts for nothing.
TEST(WindowAutoSizeTest, WindowFollowsItsVisibleControls) {
    QWidget window;
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 0, 100, 40);
    auto* view = new QWidget(&window);
    view->setGeometry(10, 50, 200, 30);
    view->hide();
    // Attached while the view is still hidden, so the first size is the bar's alone. Being
    // declared after the window, it is destroyed before it.
    WindowAutoSize autoSize(window);
    window.show();
    EXPECT_EQ(window.size(), QSize(100, 40));

    view->show();
    // The view's far corner decides both sides: 10 + 200 = 210 and 50 + 30 = 80.
    EXPECT_EQ(window.size(), QSize(210, 80));
    view->move(20, 60);
    EXPECT_EQ(window.size(), QSize(220, 90));
    view->resize(50, 10);
    // Each side is taken from whichever control reaches furthest. The view now ends at 20 + 50 =
    // 70, so the bar's 100 sets the width, while 60 + 10 = 70 sets the height.
    EXPECT_EQ(window.size(), QSize(100, 70));
    view->hide();
    EXPECT_EQ(window.size(), QSize(100, 40));
    // The user cannot resize it.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

using MainWindowSizeTest = WindowTest;

TEST_F(MainWindowSizeTest, LogoViewAndStatusBarMakeTheWindowGrow) {
    MainWindow& form = Start();
    form.logoFrame->show();
    EXPECT_EQ(form.size(), QSize(433, 48 + 241));
    form.windowStatus->show();
    // QRect::bottom() is y + height - 1, hence the added 1.
    EXPECT_EQ(form.size(), QSize(433, form.windowStatus->geometry().bottom() + 1));
    form.windowStatus->move(0, 222);  // where the brand panels want it
    form.logoFrame->hide();
    EXPECT_EQ(form.size(), QSize(433, 222 + form.windowStatus->height()));
}

}  // namespace
}  // namespace velmora::app::testing
