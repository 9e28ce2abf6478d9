// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <array>
#include <string_view>

#include "app/window/Unit1.h"

namespace velmora::app {

struct ToolbarButton {
    TToolButton* TForm1::*button;
    std::string_view caption;
    // What the button does, in words: its accessible name, and its tooltip with the shortcut.
    std::string_view action;
    int iconIndex;  // icon of the toolbar's icon list
    bool visibleAtStart;
    // Runs the button's command while the button is shown and enabled. The jpg buttons share
    // one key and the save buttons another: only one of each group is shown at a time.
    QKeyCombination shortcut;
    void (TForm1::*handler)();
};

// The toolbar, left to right. Hidden buttons are offered by the commands that need them.
inline constexpr std::array<ToolbarButton, 11> kToolbarButtons{{
    {&TForm1::ToolButton1, "Open", "Open a firmware file", 0, true, Qt::CTRL | Qt::Key_O,
     &TForm1::ToolButton1Click},
    {&TForm1::ToolButton4, "Sw", "Identify the firmware", 3, true, Qt::CTRL | Qt::Key_I,
     &TForm1::ToolButton4Click},
    {&TForm1::ToolButton9, "Logo", "Show the logos", 6, true, Qt::CTRL | Qt::Key_L,
     &TForm1::ToolButton9Click},
    {&TForm1::ToolButton12, "Gui", "Choose the GUI brand", 15, true, Qt::CTRL | Qt::Key_G,
     &TForm1::ToolButton12Click},
    {&TForm1::ToolButton2, "jpg", "Choose the picture for the boot logo", 8, false,
     Qt::CTRL | Qt::Key_J, &TForm1::ToolButton2Click},
    {&TForm1::ToolButton3, "jpg", "Choose the picture for the radio logo or background", 9, false,
     Qt::CTRL | Qt::Key_J, &TForm1::ToolButton3Click},
    {&TForm1::ToolButton5, "save", "Write the picture into the boot logo", 10, false,
     Qt::CTRL | Qt::Key_S, &TForm1::ToolButton5Click},
    {&TForm1::ToolButton6, "save", "Write the picture into the radio logo", 11, false,
     Qt::CTRL | Qt::Key_S, &TForm1::ToolButton6Click},
    {&TForm1::ToolButton7, "save", "Write the picture into the radio background", 12, false,
     Qt::CTRL | Qt::Key_S, &TForm1::ToolButton7Click},
    {&TForm1::ToolButton10, "save", "Write the chosen brand's GUI", 13, false, Qt::CTRL | Qt::Key_S,
     &TForm1::ToolButton10Click},
    {&TForm1::ToolButton11, "save", "Write the chosen brand's GUI", 14, false, Qt::CTRL | Qt::Key_S,
     &TForm1::ToolButton11Click},
}};

}  // namespace velmora::app
