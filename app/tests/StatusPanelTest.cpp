// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <string>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"

namespace velmora::app::testing {
namespace {

class StatusPanelTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    FittedTextPanel& ReportPanel() { return StatusBarOf(Window())->chunkLine(); }

    // The report panel lies inside the status bar, and what it draws, in the font it draws
    // it in, fits between its frame's sides.
    void ExpectWholeReportShown() {
        const FittedTextPanel& panel = ReportPanel();
        const QRect bar = StatusBarOf(Window())->rect();
        EXPECT_TRUE(bar.contains(panel.geometry()))
            << panel.geometry().right() << " > " << bar.right();
        EXPECT_TRUE(panel.ShowsWholeText()) << panel.text().toStdString();
        EXPECT_LT(QFontMetrics(panel.FittedFont()).horizontalAdvance(panel.ShownText()),
                  panel.contentsRect().width());
    }
};

// The reports of the GUI chunk and of the boot logo end with their dates; in the window's
// width, every one of them shows to its last letter.
TEST_F(StatusPanelTest, TheReportsOfEverySampleShowWhole) {
    MainWindow& f = Window();
    for (const std::string family : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        SCOPED_TRACE(family);
        OpenCopyOf(family);
        ActionNamed(f, "gui")->trigger();
        if (!StatusBarOf(f)->isVisible()) continue;
        ASSERT_FALSE(ReportPanel().text().isEmpty());
        ExpectWholeReportShown();
        ActionNamed(f, "logo")->trigger();
        ExpectWholeReportShown();
    }
}

// The window's own size is kept for a short report; a longer one is drawn smaller, the
// text itself unchanged; one too long even in the smallest size keeps the panel inside the
// bar and is told whole in the tooltip.
TEST_F(StatusPanelTest, ALongerReportIsDrawnSmallerNeverPastTheEdge) {
    OpenCopyOf("delta");
    ActionNamed(Window(), "gui")->trigger();
    ASSERT_TRUE(StatusBarOf(Window())->isVisible());
    FittedTextPanel& panel = ReportPanel();
    const int windowSize = QFontInfo(panel.font()).pixelSize();

    const QString report = panel.text();
    panel.setText(QStringLiteral("ScriptGUI"));
    EXPECT_EQ(panel.FittedFont().pixelSize(), windowSize);
    panel.setText(report);

    const QString longer = report + QStringLiteral(" (2)");
    panel.setText(longer);
    EXPECT_LT(panel.FittedFont().pixelSize(), windowSize);
    EXPECT_EQ(panel.text(), longer);
    ExpectWholeReportShown();

    panel.setText(QString(400, QLatin1Char('W')));
    EXPECT_EQ(panel.FittedFont().pixelSize(), FittedTextPanel::kSmallestPixelSize);
    EXPECT_FALSE(panel.ShowsWholeText());
    EXPECT_TRUE(StatusBarOf(Window())->rect().contains(panel.geometry()));
    QHelpEvent pointedAt(QEvent::ToolTip, QPoint(5, 5), panel.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&panel, &pointedAt);
    EXPECT_EQ(QToolTip::text(), panel.text());
}

// A logo report ends where the Date field's zero byte after a ten-letter date stands, as
// velmora-cli prints it; the panel shows any other text up to its first zero byte.
TEST_F(StatusPanelTest, AZeroByteEndsWhatIsShown) {
    MainWindow& f = Window();
    OpenCopyOf("delta");
    ActionNamed(f, "logo")->trigger();
    ASSERT_TRUE(StatusBarOf(f)->isVisible());
    FittedTextPanel& panel = ReportPanel();
    const QString report = panel.text();
    ASSERT_TRUE(report.endsWith(QStringLiteral("Date = 2007-07-09"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QChar(0)));
    EXPECT_EQ(panel.ShownText(), report);

    panel.setText(QStringLiteral(" logo Version = 1.0") + QChar(0) +
                  QStringLiteral("  CRC = 52625EA9"));
    EXPECT_EQ(panel.ShownText(), QStringLiteral(" logo Version = 1.0"));
    panel.setText(QChar(0) + QStringLiteral("ScriptGUI"));
    EXPECT_EQ(panel.ShownText(), QString());
    panel.setText(QStringLiteral("ScriptGUI"));
    EXPECT_EQ(panel.ShownText(), QStringLiteral("ScriptGUI"));
}

}  // namespace
}  // namespace velmora::app::testing
