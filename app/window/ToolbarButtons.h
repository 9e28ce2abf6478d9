// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <array>
#include <string_view>

#include "app/window/MainWindow.h"

namespace velmora::app {

struct ToolbarButton {
    QToolButton* MainWindow::*button;
    std::string_view caption;
    // What the button does, in words: its accessible name, and its tooltip with the shortcut.
    std::string_view action;
    int iconIndex;  // icon of the toolbar's icon list
    bool visibleAtStart;
    // Runs the button's command while the button is shown and enabled. The jpg buttons share
    // one key and the save buttons another: only one of each group is shown at a time.
    QKeyCombination shortcut;
    void (MainWindow::*handler)();
};

// The toolbar, left to right. Hidden buttons are offered by the commands that need them.
inline constexpr std::array<ToolbarButton, 11> kToolbarButtons{{
    {&MainWindow::openButton, "Open", "Open a firmware file", 0, true, Qt::CTRL | Qt::Key_O,
     &MainWindow::openFirmware},
    {&MainWindow::identifyButton, "Sw", "Identify the firmware", 3, true, Qt::CTRL | Qt::Key_I,
     &MainWindow::identifyFirmware},
    {&MainWindow::logoButton, "Logo", "Show the logos", 6, true, Qt::CTRL | Qt::Key_L,
     &MainWindow::showNextLogo},
    {&MainWindow::guiButton, "Gui", "Choose the GUI brand", 15, true, Qt::CTRL | Qt::Key_G,
     &MainWindow::showBrandPanel},
    {&MainWindow::bootPictureButton, "jpg", "Choose the picture for the boot logo", 8, false,
     Qt::CTRL | Qt::Key_J, &MainWindow::chooseBootPicture},
    {&MainWindow::radioPictureButton, "jpg", "Choose the picture for the radio logo or background",
     9, false, Qt::CTRL | Qt::Key_J, &MainWindow::chooseRadioPicture},
    {&MainWindow::saveBootLogoButton, "save", "Write the picture into the boot logo", 10, false,
     Qt::CTRL | Qt::Key_S, &MainWindow::saveBootLogo},
    {&MainWindow::saveRadioLogoButton, "save", "Write the picture into the radio logo", 11, false,
     Qt::CTRL | Qt::Key_S, &MainWindow::saveRadioLogo},
    {&MainWindow::saveRadioBackgroundButton, "save", "Write the picture into the radio background",
     12, false, Qt::CTRL | Qt::Key_S, &MainWindow::saveRadioBackground},
    {&MainWindow::saveF0000GuiButton, "save", "Write the chosen brand's GUI", 13, false,
     Qt::CTRL | Qt::Key_S, &MainWindow::installF0000Gui},
    {&MainWindow::saveA0000GuiButton, "save", "Write the chosen brand's GUI", 14, false,
     Qt::CTRL | Qt::Key_S, &MainWindow::installA0000Gui},
}};

}  // namespace velmora::app
