// SPDX-License-Identifier: GPL-3.0-or-later
// README.md's list of the window's commands, from which the manual page velmora(1) is made,
// names every command the window has, with its key.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>
#include <string>

#include "app/tests/support/WindowFixture.h"
#include "common/FileIo.h"

namespace velmora::app::testing {
namespace {

// The list between README's markers, its lines joined and its spaces made single, so that a
// name broken over two lines is found as one.
QString ListedCommands() {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(VELMORA_README);
    const QString readme = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<qsizetype>(bytes.size()));
    const qsizetype begin = readme.indexOf(QStringLiteral("<!-- The window's commands."));
    const qsizetype end = readme.indexOf(QStringLiteral("<!-- End of the window's commands."));
    if (begin < 0 || end < begin) return {};
    return readme.mid(begin, end - begin).simplified();
}

class ManualCoversTheWindow : public WindowTest {};

TEST_F(ManualCoversTheWindow, EveryCommandIsListedInBoldWithItsKey) {
    const QString listed = ListedCommands();
    ASSERT_FALSE(listed.isEmpty()) << "README.md has no marked list of the window's commands";
    Start();
    OpenCopyOf("delta");
    int commands = 0;
    for (const QAction* action : Window().findChildren<QAction*>()) {
        if (action->objectName().isEmpty() || action->text().isEmpty()) continue;
        ++commands;
        QString named = QStringLiteral("**%1**").arg(action->text().remove(QLatin1Char('&')));
        if (!action->shortcut().isEmpty()) {
            named += QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText);
        }
        EXPECT_TRUE(listed.contains(named))
            << action->objectName().toStdString() << ": README.md's list does not say "
            << named.toStdString();
    }
    EXPECT_GT(commands, 0) << "the window offers no named command";
}

}  // namespace
}  // namespace velmora::app::testing
