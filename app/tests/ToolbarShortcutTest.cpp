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
    QToolButton* MainWindow::*member;
};

constexpr Button kButtons[] = {
    {"openButton", &MainWindow::openButton},
    {"identifyButton", &MainWindow::identifyButton},
    {"logoButton", &MainWindow::logoButton},
    {"guiButton", &MainWindow::guiButton},
    {"bootPictureButton", &MainWindow::bootPictureButton},
    {"radioPictureButton", &MainWindow::radioPictureButton},
    {"saveBootLogoButton", &MainWindow::saveBootLogoButton},
    {"saveRadioLogoButton", &MainWindow::saveRadioLogoButton},
    {"saveRadioBackgroundButton", &MainWindow::saveRadioBackgroundButton},
    {"saveF0000GuiButton", &MainWindow::saveF0000GuiButton},
    {"saveA0000GuiButton", &MainWindow::saveA0000GuiButton},
};

// The buttons that come and go with the commands: of each group only one is shown.
constexpr std::string_view kOfferedButtons[] = {
    "bootPictureButton",         "radioPictureButton", "saveBootLogoButton", "saveRadioLogoButton",
    "saveRadioBackgroundButton", "saveF0000GuiButton", "saveA0000GuiButton"};

// Each tooltip says what the button does and its key; a save button's change can be taken
// back with Ctrl+Z, and its tooltip says so.
struct Shortcut {
    const char* button;
    Qt::Key key;  // pressed with Ctrl
    const char* toolTip;
};

constexpr Shortcut kShortcuts[] = {
    {"openButton", Qt::Key_O, "Open a firmware file (Ctrl+O)"},
    {"identifyButton", Qt::Key_I, "Identify the firmware (Ctrl+I)"},
    {"logoButton", Qt::Key_L, "Show the logos (Ctrl+L)"},
    {"guiButton", Qt::Key_G, "Choose the GUI brand (Ctrl+G)"},
    {"bootPictureButton", Qt::Key_J, "Choose the picture for the boot logo (Ctrl+J)"},
    {"radioPictureButton", Qt::Key_J,
     "Choose the picture for the radio logo or background (Ctrl+J)"},
    {"saveBootLogoButton", Qt::Key_S,
     "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back"},
    {"saveRadioLogoButton", Qt::Key_S,
     "Write the picture into the radio logo (Ctrl+S); Ctrl+Z takes it back"},
    {"saveRadioBackgroundButton", Qt::Key_S,
     "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back"},
    {"saveF0000GuiButton", Qt::Key_S,
     "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
    {"saveA0000GuiButton", Qt::Key_S,
     "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back"},
};

class ToolbarShortcutTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        // Shortcuts reach only the active window.
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        for (const Button& button : kButtons) {
            QObject::connect(Window().*button.member, &QAbstractButton::clicked, &Window(),
                             [this, name = button.name] { clicked_.push_back(name); });
        }
    }

    QToolButton* ButtonNamed(std::string_view name) {
        for (const Button& button : kButtons) {
            if (name == button.name) return Window().*button.member;
        }
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    // The toolbar as a command leaves it: Open, Sw, Logo and Gui, and the one offered
    // button, all enabled.
    void Offer(std::string_view offered) {
        for (const Button& button : kButtons) (Window().*button.member)->setEnabled(true);
        for (const std::string_view name : kOfferedButtons) {
            ButtonNamed(name)->setVisible(name == offered);
        }
    }

    // Presses Ctrl and the key in the window; returns the buttons that were clicked.
    std::vector<std::string> Press(Qt::Key key) {
        clicked_.clear();
        QTest::keyClick(&Window(), key, Qt::ControlModifier);
        return clicked_;
    }

    std::vector<std::string> clicked_;
};

TEST_F(ToolbarShortcutTest, EachShortcutClicksItsButtonOnlyWhileItIsShownAndEnabled) {
    for (const Shortcut& shortcut : kShortcuts) {
        SCOPED_TRACE(shortcut.button);
        QToolButton* button = ButtonNamed(shortcut.button);
        Offer(shortcut.button);
        ASSERT_TRUE(button->isVisible());
        const std::vector<std::string> onlyThisButton{shortcut.button};

        // Open and the jpg commands ask for a file; the dialog is cancelled.
        const bool open = button == Window().openButton || button == Window().bootPictureButton ||
                          button == Window().radioPictureButton;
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
    Offer("radioPictureButton");
    EXPECT_EQ(Press(Qt::Key_S), std::vector<std::string>{});
    Offer("saveF0000GuiButton");
    EXPECT_EQ(Press(Qt::Key_J), std::vector<std::string>{});
}

TEST_F(ToolbarShortcutTest, HeldKeyRunsTheCommandOnce) {
    Offer("saveRadioLogoButton");
    // What the keyboard sends while the key stays down: one press, then repeats.
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), repeat);
        QCoreApplication::sendEvent(&Window(), &press);
    }
    EXPECT_EQ(clicked_, std::vector<std::string>{"saveRadioLogoButton"});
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
