// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard shortcuts, pressed in the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;

// Each key, the action it runs, what that action is offered for (the jpg and save actions
// come and go with the views), and the tooltip of its toolbar button.
struct Shortcut {
    const char* action;
    Qt::Key key;  // pressed with Ctrl
    std::optional<int> pictureSlot;
    std::optional<SaveTarget> save;
    const char* toolTip;
};

const Shortcut kShortcuts[] = {
    {"open", Qt::Key_O, {}, {}, "Open a firmware file (Ctrl+O)"},
    {"identify", Qt::Key_I, {}, {}, "Identify the firmware (Ctrl+I)"},
    {"logo", Qt::Key_L, {}, {}, "Show the logos (Ctrl+L)"},
    {"gui", Qt::Key_G, {}, {}, "Choose the GUI brand (Ctrl+G)"},
    {"chunks", Qt::Key_K, {}, {}, "Show the chunk table (Ctrl+K)"},
    {"choosePicture", Qt::Key_J, 1, {}, "Choose the picture for the boot logo (Ctrl+J)"},
    {"choosePicture",
     Qt::Key_J,
     2,
     {},
     "Choose the picture for the radio logo or background (Ctrl+J)"},
    {"save",
     Qt::Key_S,
     {},
     SaveTarget::BootLogo,
     "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back"},
    {"save",
     Qt::Key_S,
     {},
     SaveTarget::RadioLogo,
     "Write the picture into the radio logo (Ctrl+S); Ctrl+Z takes it back"},
    {"save",
     Qt::Key_S,
     {},
     SaveTarget::RadioBackground,
     "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back"},
    {"saveGui",
     Qt::Key_S,
     {},
     SaveTarget::GuiF0000,
     "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
    {"saveGui",
     Qt::Key_S,
     {},
     SaveTarget::GuiA0000,
     "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
    {"undo", Qt::Key_Z, {}, {}, "Undo the last change (Ctrl+Z)"},
};

class ToolbarShortcutTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        // Shortcuts reach only the active window.
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        for (QAction* action : Window().actions()) {
            QObject::connect(action, &QAction::triggered, &Window(), [this, action] {
                triggered_.push_back(action->objectName().toStdString());
            });
        }
    }

    // The window as a command leaves it: every action enabled, the jpg and save actions
    // offered as `shortcut` needs them and withdrawn otherwise.
    void Offer(const Shortcut& shortcut) {
        for (QAction* action : Window().actions()) action->setEnabled(true);
        ActionNamed(Window(), "choosePicture")->setVisible(false);
        ActionNamed(Window(), "save")->setVisible(false);
        ActionNamed(Window(), "saveGui")->setVisible(false);
        if (shortcut.pictureSlot) LogoCommands(Window()).offerPicture(*shortcut.pictureSlot);
        if (shortcut.save) OfferSave(*shortcut.save);
    }

    // Presses Ctrl and the key in the window; returns the actions that were triggered.
    std::vector<std::string> Press(Qt::Key key) {
        triggered_.clear();
        QTest::keyClick(&Window(), key, Qt::ControlModifier);
        return triggered_;
    }

    std::vector<std::string> triggered_;
};

TEST_F(ToolbarShortcutTest, EachShortcutRunsItsActionOnlyWhileItIsOfferedAndEnabled) {
    for (const Shortcut& shortcut : kShortcuts) {
        SCOPED_TRACE(shortcut.toolTip);
        QAction* action = ActionNamed(Window(), shortcut.action);
        ASSERT_NE(action, nullptr);
        Offer(shortcut);
        ASSERT_TRUE(action->isVisible());
        const std::vector<std::string> onlyThisAction{shortcut.action};

        // Open and the jpg command ask for a file; the dialog is cancelled.
        const bool asks = action == ActionNamed(Window(), "open") ||
                          action == ActionNamed(Window(), "choosePicture");
        if (asks) dialogs_.fileChoices.push_back(std::nullopt);
        EXPECT_EQ(Press(shortcut.key), onlyThisAction);
        EXPECT_EQ(dialogs_.openDialogTitles.size(), asks ? 1u : 0u);

        action->setEnabled(false);
        EXPECT_EQ(Press(shortcut.key), std::vector<std::string>{}) << "disabled";
        action->setEnabled(true);

        action->setVisible(false);
        EXPECT_EQ(Press(shortcut.key), std::vector<std::string>{}) << "withdrawn";
        action->setVisible(true);

        // Pressed twice in a row, it runs twice.
        if (asks) dialogs_.fileChoices.insert(dialogs_.fileChoices.end(), 2, std::nullopt);
        EXPECT_EQ(Press(shortcut.key), onlyThisAction);
        EXPECT_EQ(Press(shortcut.key), onlyThisAction);
        EXPECT_EQ(dialogs_.openDialogTitles.size(), asks ? 3u : 0u);
        dialogs_.openDialogTitles.clear();
    }
    EXPECT_TRUE(dialogs_.fileChoices.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(ToolbarShortcutTest, TheJpgAndSaveKeysDoNothingWhileNothingIsOffered) {
    Offer(kShortcuts[0]);
    EXPECT_EQ(Press(Qt::Key_J), std::vector<std::string>{});
    EXPECT_EQ(Press(Qt::Key_S), std::vector<std::string>{});
}

TEST_F(ToolbarShortcutTest, HeldKeyRunsTheCommandOnce) {
    Offer({"save", Qt::Key_S, {}, SaveTarget::RadioLogo, ""});
    // What the keyboard sends while the key stays down: one press, then repeats.
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), repeat);
        QCoreApplication::sendEvent(&Window(), &press);
    }
    EXPECT_EQ(triggered_, std::vector<std::string>{"save"});
}

TEST_F(ToolbarShortcutTest, OpenShortcutRunsOpenAndItsErrorsAreShown) {
    const std::string missing = temp_.file("missing.bin");
    dialogs_.fileChoices.push_back(QString::fromStdString(missing));
    Press(Qt::Key_O);
    EXPECT_EQ(dialogs_.openDialogTitles, std::vector<QString>{QStringLiteral("OpenFirmware")});
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(missing)));

    dialogs_.fileChoices.push_back(QString::fromStdString(SamplePath("delta")));
    Press(Qt::Key_O);
    EXPECT_EQ(image_.CurrentFirmwareFile, SamplePath("delta"));
    EXPECT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(ToolbarShortcutTest, ToolTipsNameTheShortcuts) {
    for (const Shortcut& shortcut : kShortcuts) {
        Offer(shortcut);
        EXPECT_EQ(ActionNamed(Window(), shortcut.action)->toolTip(),
                  QString::fromLatin1(shortcut.toolTip));
    }
}

}  // namespace
}  // namespace velmora::app::testing
