// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "app/window/Unit1.h"

namespace velmora::app {

// One control of the window's content: what a command has put below the toolbar, the status
// bar, and the jpg and save buttons that act on it. Opening a file and closing the window
// both hide all of it, which leaves the window as just the toolbar.
struct ContentControl {
    QWidget* (*control)(const TForm1& form);
    // What else Open does to the control: it forgets the chosen picture paths, so that the
    // next file starts without them. Null for the rest. Closing only hides.
    void (*forgetOnOpen)(const TForm1& form);
};

template <auto member>
QWidget* ControlOf(const TForm1& form) {
    return form.*member;
}

template <auto member>
void ClearTextOf(const TForm1& form) {
    (form.*member)->clear();
}

template <auto member>
constexpr ContentControl Hidden() {
    return {&ControlOf<member>, nullptr};
}

template <auto member>
constexpr ContentControl HiddenAndCleared() {
    return {&ControlOf<member>, &ClearTextOf<member>};
}

inline constexpr std::array<ContentControl, 26> kContentControls{{
    // The status bar and the buttons a command offers.
    Hidden<&TForm1::StatusBar1>(),
    Hidden<&TForm1::ToolButton7>(),
    Hidden<&TForm1::ToolButton6>(),
    Hidden<&TForm1::ToolButton2>(),
    Hidden<&TForm1::ToolButton5>(),
    Hidden<&TForm1::ToolButton3>(),
    Hidden<&TForm1::ToolButton10>(),
    Hidden<&TForm1::ToolButton11>(),
    // The chosen pictures.
    HiddenAndCleared<&TForm1::Edit2>(),
    HiddenAndCleared<&TForm1::Edit3>(),
    // The brand previews and the logo view.
    Hidden<&TForm1::Image1>(),
    Hidden<&TForm1::Image2>(),
    Hidden<&TForm1::Image3>(),
    Hidden<&TForm1::Image4>(),
    Hidden<&TForm1::Image9>(),
    Hidden<&TForm1::Image10>(),
    Hidden<&TForm1::Image11>(),
    Hidden<&TForm1::Image12>(),
    Hidden<&TForm1::Image13>(),
    Hidden<&TForm1::Image14>(),
    Hidden<&TForm1::Image15>(),
    Hidden<&TForm1::Image16>(),
    // The brand panels, the panel of text slots and the logo frame.
    Hidden<&TForm1::Panel1>(),
    Hidden<&TForm1::Panel2>(),
    Hidden<&TForm1::Panel7>(),
    Hidden<&TForm1::Bevel5>(),
}};

}  // namespace velmora::app
