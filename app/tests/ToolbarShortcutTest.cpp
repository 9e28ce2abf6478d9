// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's keyboard shortcuts, pressed in the real window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;

struct Button {
    const char* name;
    TToolButton* TForm1::*member;
};

constexpr Button kButtons[] = {
    {"ToolButton1", &TForm1::ToolButton1},   {"ToolButton4", &TForm1::ToolButton4},
    {"ToolButton9", &TForm1::ToolButton9},   {"ToolButton12", &TForm1::ToolButton12},
    {"ToolButton2", &TForm1::ToolButton2},   {"ToolButton3", &TForm1::ToolButton3},
    {"ToolButton5", &TForm1::ToolButton5},   {"ToolButton6", &TForm1::ToolButton6},
    {"ToolButton7", &TForm1::ToolButton7},   {"ToolButton10", &TForm1::ToolButton10},
    {"ToolButton11", &TForm1::ToolButton11},
};

// The buttons that come and go with the commands: of each group only one is shown.
constexpr std::string_view kOfferedButtons[] = {"ToolButton2", "ToolButton3", "ToolButton5",
                                                "ToolButton6", "ToolButton7", "ToolButton10",
                                                "ToolButton11"};

// Each tooltip says what the button does and its key; a save button's change can be taken
// back with Ctrl+Z, and its tooltip says so.
struct Shortcut {
    const char* button;
    Qt::Key key;  // pressed with Ctrl
    const char* toolTip;
};

constexpr Shortcut kShortcuts[] = {
    {"ToolButton1", Qt::Key_O, "Open a firmware file (Ctrl+O)"},
    {"ToolButton4", Qt::Key_I, "Identify the firmware (Ctrl+I)"},
    {"ToolButton9", Qt::Key_L, "Show the logos (Ctrl+L)"},
    {"ToolButton12", Qt::Key_G, "Choose the GUI brand (Ctrl+G)"},
    {"ToolButton2", Qt::Key_J, "Choose the picture for the boot logo (Ctrl+J)"},
    {"ToolButton3", Qt::Key_J, "Choose the picture for the radio logo or background (Ctrl+J)"},
    {"ToolButton5", Qt::Key_S,
     "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back"},
    {"ToolButton6", Qt::Key_S,
     "Write the picture into the radio logo (Ctrl+S); Ctrl+Z takes it back"},
    {"ToolButton7", Qt::Key_S,
     "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back"},
    {"ToolButton10", Qt::Key_S, "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
    {"ToolButton11", Qt::Key_S, "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
};

class ToolbarShortcutTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        // Shortcuts reach only the active window.
        Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
        for (const Button& button : kButtons) {
            QObject::connect(Form().*button.member, &QAbstractButton::clicked, &Form(),
                             [this, name = button.name] { clicked_.push_back(name); });
        }
    }

    TToolButton* ButtonNamed(std::string_view name) {
        for (const Button& button : kButtons) {
            if (name == button.name) return Form().*button.member;
        }
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    // The toolbar as a command leaves it: Open, Sw, Logo and Gui, and the one offered
    // button, all enabled.
    void Offer(std::string_view offered) {
        for (const Button& button : kButtons) (Form().*button.member)->setEnabled(true);
        for (const std::string_view name : kOfferedButtons) {
            ButtonNamed(name)->setVisible(name == offered);
        }
    }

    // Presses Ctrl and the key in the window; returns the buttons that were clicked.
    std::vector<std::string> Press(Qt::Key key) {
        clicked_.clear();
        QTest::keyClick(&Form(), key, Qt::ControlModifier);
        return clicked_;
    }

    std::vector<std::string> clicked_;
};

TEST_F(ToolbarShortcutTest, EachShortcutClicksItsButtonOnlyWhileItIsShownAndEnabled) {
    for (const Shortcut& shortcut : kShortcuts) {
        SCOPED_TRACE(shortcut.button);
        TToolButton* button = ButtonNamed(shortcut.button);
        Offer(shortcut.button);
        ASSERT_TRUE(button->isVisible());
        const std::vector<std::string> onlyThisButton{shortcut.button};

        // Open and the jpg commands ask for a file; the dialog is cancelled.
        const bool open = button == Form().ToolButton1 || button == Form().ToolButton2 ||
                          button == Form().ToolButton3;
        if (open) dialogs_.fileChoices.push_back(std::nullopt);
        EXPECT_EQ(Press(shortcut.key), onlyThisButton);
        EXPECT_EQ(dialogs_.openDialogTitles.size(), open ? 1u : 0u);

        button->setEnabled(false);
        EXPECT_EQ(Press(shortcut.key), std::vector<std::string>{}) << "disabled";
        button->setEnabled(true);

        button->hide();
        EXPECT_EQ(Press(shortcut.key), std::vector<std::string>{}) << "hidden";
        button->show();

        // Pressed twice in a row, it runs twice.
        if (open) dialogs_.fileChoices.insert(dialogs_.fileChoices.end(), 2, std::nullopt);
        EXPECT_EQ(Press(shortcut.key), onlyThisButton);
        EXPECT_EQ(Press(shortcut.key), onlyThisButton);
        EXPECT_EQ(dialogs_.openDialogTitles.size(), open ? 3u : 0u);
        dialogs_.openDialogTitles.clear();
    }
    EXPECT_TRUE(dialogs_.fileChoices.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(ToolbarShortcutTest, SharedKeyDoesNothingWhileNoneOfItsButtonsIsShown) {
    Offer("none");
    EXPECT_EQ(Press(Qt::Key_J), std::vector<std::string>{});
    EXPECT_EQ(Press(Qt::Key_S), std::vector<std::string>{});
    // A jpg button does not answer the save key, nor a save button the jpg key.
    Offer("ToolButton3");
    EXPECT_EQ(Press(Qt::Key_S), std::vector<std::string>{});
    Offer("ToolButton10");
    EXPECT_EQ(Press(Qt::Key_J), std::vector<std::string>{});
}

TEST_F(ToolbarShortcutTest, HeldKeyRunsTheCommandOnce) {
    Offer("ToolButton6");
    // What the keyboard sends while the key stays down: one press, then repeats.
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), repeat);
        QCoreApplication::sendEvent(&Form(), &press);
    }
    EXPECT_EQ(clicked_, std::vector<std::string>{"ToolButton6"});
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
        EXPECT_EQ(ButtonNamed(shortcut.button)->toolTip(), QString::fromLatin1(shortcut.toolTip));
    }
}

}  // namespace
}  // namespace velmora::app::testing
