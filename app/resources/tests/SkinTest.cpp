// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/resources/WindowResources.h"
#include "app/resources/tests/GuiApplication.h"

namespace velmora::resources {
namespace {

// Collects what Qt warns while the skin is applied: a rule Qt cannot parse is reported
// as a warning, nothing else tells.
std::vector<std::string> gWarnings;
// Qt takes a plain function here, which cannot carry state, hence the global list. Debug messages
// are ignored; all other levels count as warnings.
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg) gWarnings.push_back(message.toStdString());
}

TEST(Skin, IsAStyleSheetForTheWindowsControls) {
    const QString skin = LoadSkin();
    ASSERT_FALSE(skin.isEmpty());
    // Searches the text only: it shows that each control is mentioned, not that its rule works.
    for (const char* control : {"QMainWindow", "QToolBar", "QToolButton", "QRadioButton",
                                "QStatusBar", "QPushButton", "QMessageBox", "QFrame"}) {
        EXPECT_TRUE(skin.contains(QLatin1String(control))) << control;
    }
}

TEST(Skin, AppliesWithoutAWarningAndPutsCaptionsUnderIcons) {
    GuiApplication();
    // The window is never shown. It holds a sample of the controls so that the skin's rules have
    // widgets to act on.
    QMainWindow window;
    auto* toolbar = window.addToolBar(QStringLiteral("tools"));
    auto* open = new QToolButton;
    open->setText(QStringLiteral("Open"));
    open->setIcon(QIcon(ToolbarIconPath(0)));
    // The toolbar takes ownership of the button; the pointer is kept to inspect its style at the
    // end.
    toolbar->addWidget(open);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* bevel = new QFrame;
    bevel->setFrameShape(QFrame::Box);
    layout->addWidget(bevel);
    layout->addWidget(new QRadioButton(QStringLiteral("Condor")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(new QLabel(QStringLiteral("Progress")));
    layout->addWidget(new QLineEdit);
    window.setCentralWidget(content);
    window.statusBar()->showMessage(QStringLiteral("Progress"));
    // Has no parent, so it does not inherit the window's style sheet and is given the skin
    // separately.
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("Coming soon..."));

    // The list is emptied before the handler goes in, so only messages from applying the skin are
    // counted.
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    window.setStyleSheet(LoadSkin());
    box.setStyleSheet(LoadSkin());
    // Style rules take effect when a widget is polished, which normally waits until it is shown,
    // so it is forced here.
    window.ensurePolished();
    for (QWidget* child : window.findChildren<QWidget*>()) child->ensurePolished();
    box.ensurePolished();
    // The earlier handler returns before the checks, so later messages do not end up in the list.
    qInstallMessageHandler(previous);

    // front() is evaluated only if the check fails, so it is not called on an empty list.
    EXPECT_TRUE(gWarnings.empty()) << gWarnings.front();
    // A tool button shows only its icon by default and nothing above changes that, so this value
    // has to come from the skin.
    EXPECT_EQ(open->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

}  // namespace
}  // namespace velmora::resources
