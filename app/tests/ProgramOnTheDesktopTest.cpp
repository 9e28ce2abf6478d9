// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on an X server as a desktop shows it: where its window stands on a
// screen drawn at a scale factor of 2, and the window class its desktop entry names.
#include <gtest/gtest.h>

#include <QRect>
#include <QSettings>
#include <optional>

#include "app/tests/support/VelmoraProcess.h"
#include "app/tests/support/VirtualDisplay.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;
using velmora::testing::TempDir;

constexpr QSize kScreen{1280, 800};

class ProgramOnTheDesktopTest : public ::testing::Test {
  protected:
    // Starts the program with the delta sample at a scale factor of 2 and closes its about
    // box; returns its main window.
    std::optional<ShownWindow> StartScaled() {
        if (!display_.Started()) return std::nullopt;
        ProgramSurroundings surroundings{temp_.path() / "scratch", temp_.path() / "runtime",
                                         temp_.path() / "config", temp_.path() / "dialogs.log"};
        surroundings.x11Display = display_.Name();
        surroundings.scaleFactor = QStringLiteral("2");
        run_.emplace(surroundings, std::vector<std::string>{SamplePath("delta")});
        const std::optional<ShownWindow> about = WaitForWindowTitled(display_, QString());
        if (!about) return std::nullopt;
        display_.AskToClose(about->id);
        return WaitForWindowTitled(display_, QStringLiteral("delta.bin \u2014 Velmora"));
    }

    VirtualDisplay display_{kScreen};
    TempDir temp_;
    std::optional<VelmoraProcess> run_;
};

// The design position (287, 199) puts the 433-point toolbar past the right edge of a 640 x 400
// point screen; the window is moved in just far enough.
TEST_F(ProgramOnTheDesktopTest, AtScaleFactorTwoTheWindowStartsInsideTheScreen) {
    ASSERT_TRUE(display_.Started()) << "cannot start Xvfb (scripts/setup.sh installs it)";
    const std::optional<ShownWindow> window = StartScaled();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->size, QSize(866, 90));
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(QRect(window->position, window->size)));
    EXPECT_EQ(window->position, QPoint(kScreen.width() - 866, 2 * 199));
}

// Desktops that group windows by their class find the desktop entry by StartupWMClass.
TEST_F(ProgramOnTheDesktopTest, TheWindowClassIsTheOneTheDesktopEntryNames) {
    ASSERT_TRUE(display_.Started()) << "cannot start Xvfb (scripts/setup.sh installs it)";
    const std::optional<ShownWindow> window = StartScaled();
    ASSERT_TRUE(window.has_value());
    QSettings entry(QStringLiteral(VELMORA_DESKTOP_ENTRY), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString startupClass = entry.value(QStringLiteral("StartupWMClass")).toString();
    EXPECT_FALSE(startupClass.isEmpty());
    EXPECT_EQ(window->windowClass.toStdString(), startupClass.toStdString());
}

}  // namespace
}  // namespace velmora::app::testing
