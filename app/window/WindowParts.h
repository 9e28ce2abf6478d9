// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "app/window/CommandDispatch.h"

class QWidget;

namespace velmora::scratch {
class Scratch;
}

namespace velmora::app {

class Dialogs;
class FirmwareDocument;
class ViewStack;
class WindowStatusBar;

// What the main window gives each of its features: the open file, the dialogs, the window
// they are shown over, its status bar, the views' stack and the scratch directory.
struct WindowParts {
    FirmwareDocument& document;
    Dialogs& dialogs;
    QWidget& window;
    WindowStatusBar& status;
    ViewStack& views;
    const scratch::Scratch& scratch;
};

// The slot that runs `command` as one command of the window (RunCommand).
template <typename Feature>
std::function<void()> CommandOf(const WindowParts& parts, Feature* feature,
                                void (Feature::*command)()) {
    return [&parts, feature, command] {
        RunCommand(parts.dialogs, &parts.window, [feature, command] { (feature->*command)(); });
    };
}

}  // namespace velmora::app
