// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "app/window/Unit1.h"

namespace velmora::app {

// The window's content: what a command has put below the toolbar, the status bar, and the
// jpg and save buttons that act on it. Opening a file and closing the window both hide all
// of it, which leaves the window as just the toolbar.
template <auto member>
QWidget* ControlOf(const TForm1& form) {
    return form.*member;
}

using ContentControl = QWidget* (*)(const TForm1& form);

inline constexpr std::array<ContentControl, 22> kContentControls{{
    // The status bar and the buttons a command offers.
    &ControlOf<&TForm1::StatusBar1>,
    &ControlOf<&TForm1::ToolButton7>,
    &ControlOf<&TForm1::ToolButton6>,
    &ControlOf<&TForm1::ToolButton2>,
    &ControlOf<&TForm1::ToolButton5>,
    &ControlOf<&TForm1::ToolButton3>,
    &ControlOf<&TForm1::ToolButton10>,
    &ControlOf<&TForm1::ToolButton11>,
    // The brand previews and the logo view.
    &ControlOf<&TForm1::Image2>,
    &ControlOf<&TForm1::Image3>,
    &ControlOf<&TForm1::Image4>,
    &ControlOf<&TForm1::Image9>,
    &ControlOf<&TForm1::Image10>,
    &ControlOf<&TForm1::Image11>,
    &ControlOf<&TForm1::Image12>,
    &ControlOf<&TForm1::Image13>,
    &ControlOf<&TForm1::Image14>,
    &ControlOf<&TForm1::Image15>,
    &ControlOf<&TForm1::Image16>,
    // The brand panels and the logo frame.
    &ControlOf<&TForm1::Panel1>,
    &ControlOf<&TForm1::Panel7>,
    &ControlOf<&TForm1::Bevel5>,
}};

}  // namespace velmora::app
