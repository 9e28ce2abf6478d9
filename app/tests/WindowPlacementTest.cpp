// SPDX-License-Identifier: GPL-3.0-or-later
// The window stays inside the screen's available area: at a scale factor of 2 its design
// position lies partly off a 1280 x 800 screen, and it grows with the logo view.
#include <gtest/gtest.h>

#include <QFrame>
#include <QScreen>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/KeepOnScreen.h"
#include "app/window/ViewStack.h"

namespace velmora::app::testing {
namespace {

// A 1280 x 800 screen at a scale factor of 2, as the window sees it; and the same with a
// panel of 27 points along its top.
constexpr QRect kScaledScreen{0, 0, 640, 400};
constexpr QRect kBelowPanel{0, 27, 640, 373};

TEST(PlacedInsideTest, MovesAWindowNoFurtherThanItMustToLieInTheArea) {
    struct Case {
        const char* name;
        QRect frame;
        QRect available;
        QPoint placed;
    };
    const Case cases[] = {
        {"inside: stays", {100, 50, 433, 45}, kScaledScreen, {100, 50}},
        {"touching the bottom right corner: stays", {207, 355, 433, 45}, kScaledScreen, {207, 355}},
        {"design position, toolbar only", {287, 199, 433, 45}, kScaledScreen, {207, 199}},
        {"design position, logo view shown", {287, 199, 433, 313}, kScaledScreen, {207, 87}},
        {"design position, chunk table shown", {287, 199, 600, 350}, kScaledScreen, {40, 50}},
        {"off the top left", {-50, -10, 433, 45}, kScaledScreen, {0, 0}},
        {"under the panel", {10, 5, 433, 45}, kBelowPanel, {10, 27}},
        {"taller than the area", {100, 100, 433, 500}, kBelowPanel, {100, 27}},
        {"larger than the area", {300, 300, 800, 500}, kScaledScreen, {0, 0}},
        {"larger than a second screen", {0, 0, 800, 500}, {1280, 0, 640, 400}, {1280, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacedInside(c.frame, c.available), c.placed);
    }
}

class WindowPlacementTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    QRect Available() { return Window().screen()->availableGeometry(); }

    void ExpectInside() {
        EXPECT_TRUE(Available().contains(Window().frameGeometry()))
            << "window " << Window().frameGeometry().x() << "," << Window().frameGeometry().y()
            << " " << Window().frameGeometry().width() << "x" << Window().frameGeometry().height();
    }
};

TEST_F(WindowPlacementTest, AWindowThatFitsKeepsItsDesignPosition) {
    ASSERT_TRUE(Available().contains(QRect(QPoint(287, 199), Window().size())));
    EXPECT_EQ(Window().pos(), QPoint(287, 199));
}

TEST_F(WindowPlacementTest, AWindowShownPastTheScreenEdgeIsMovedIn) {
    Window().hide();
    Window().move(Available().bottomRight() - QPoint(100, 20));
    Window().show();
    ExpectInside();
    EXPECT_EQ(Window().frameGeometry().bottomRight(), Available().bottomRight());
}

// Showing the logo view makes the window taller; near the bottom of the screen it moves up.
TEST_F(WindowPlacementTest, AWindowThatGrowsPastTheScreenEdgeIsMovedIn) {
    const int left = Available().left() + 10;
    Window().move(left, Available().bottom() - 100);
    ASSERT_EQ(Window().pos().x(), left);
    Find<ViewStack>(Window(), QStringLiteral("viewArea"))->show(View::Logo);
    LogoFrame(Window())->show();
    ExpectInside();
    EXPECT_EQ(Window().pos().x(), left);
    EXPECT_EQ(Window().frameGeometry().bottom(), Available().bottom());
}

// The chunk table makes the window wider and taller; near the bottom right corner of the
// screen it moves in.
TEST_F(WindowPlacementTest, TheChunkTableMovesAWindowNearTheCornerIn) {
    OpenCopyOf("delta");
    Window().move(Available().bottomRight() - QPoint(450, 60));
    ActionNamed(Window(), "chunks")->trigger();
    ASSERT_TRUE(ChunkTableOf(Window())->isVisible());
    ExpectInside();
    EXPECT_EQ(Window().frameGeometry().bottomRight(), Available().bottomRight());
}

}  // namespace
}  // namespace velmora::app::testing
