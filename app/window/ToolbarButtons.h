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
    int iconIndex;  // icon of the toolbar's icon list
    bool visibleAtStart;
    // Runs the button's command while the button is shown and enabled. The jpg buttons share
    // one key and the save buttons another: only one of each group is shown at a time.
    QKeyCombination shortcut;
    void (TForm1::*handler)();
};

// The toolbar, left to right. Hidden buttons are offered by the commands that need them.
inline constexpr std::array<ToolbarButton, 11> kToolbarButtons{{
    {&TForm1::ToolButton1, "Open", 0, true, Qt::CTRL | Qt::Key_O, &TForm1::ToolButton1Click},
    {&TForm1::ToolButton4, "Sw", 3, true, Qt::CTRL | Qt::Key_I, &TForm1::ToolButton4Click},
    {&TForm1::ToolButton9, "Logo", 6, true, Qt::CTRL | Qt::Key_L, &TForm1::ToolButton9Click},
    {&TForm1::ToolButton12, "Gui", 15, true, Qt::CTRL | Qt::Key_G, &TForm1::ToolButton12Click},
    {&TForm1::ToolButton2, "jpg", 8, false, Qt::CTRL | Qt::Key_J, &TForm1::ToolButton2Click},
    {&TForm1::ToolButton3, "jpg", 9, false, Qt::CTRL | Qt::Key_J, &TForm1::ToolButton3Click},
    {&TForm1::ToolButton5, "save", 10, false, Qt::CTRL | Qt::Key_S, &TForm1::ToolButton5Click},
    {&TForm1::ToolButton6, "save", 11, false, Qt::CTRL | Qt::Key_S, &TForm1::ToolButton6Click},
    {&TForm1::ToolButton7, "save", 12, false, Qt::CTRL | Qt::Key_S, &TForm1::ToolButton7Click},
    {&TForm1::ToolButton10, "save", 13, false, Qt::CTRL | Qt::Key_S, &TForm1::ToolButton10Click},
    {&TForm1::ToolButton11, "save", 14, false, Qt::CTRL | Qt::Key_S, &TForm1::ToolButton11Click},
}};

}  // namespace velmora::app
