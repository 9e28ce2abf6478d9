// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "app/window/MainWindow.h"

namespace velmora::app {

// The window's content: what a command has put below the toolbar, and the status bar (the
// jpg and save actions that act on it are withdrawn with it). Opening a file and closing the window
// both hide all of it, which leaves the window as just the toolbar.
template <auto member>
QWidget* ControlOf(const MainWindow& form) {
    return form.*member;
}

using ContentControl = QWidget* (*)(const MainWindow& form);

inline constexpr std::array<ContentControl, 15> kContentControls{{
    // The status bar.
    &ControlOf<&MainWindow::windowStatus>,
    // The brand previews and the logo view.
    &ControlOf<&MainWindow::ftePreviewF0000>,
    &ControlOf<&MainWindow::starsatPreviewF0000>,
    &ControlOf<&MainWindow::digiClassPreviewF0000>,
    &ControlOf<&MainWindow::condorPreviewA0000>,
    &ControlOf<&MainWindow::digiClassPreviewA0000>,
    &ControlOf<&MainWindow::ftePreviewA0000>,
    &ControlOf<&MainWindow::starnetPreviewA0000>,
    &ControlOf<&MainWindow::starsatPreviewA0000>,
    &ControlOf<&MainWindow::radioPicturePreview>,
    &ControlOf<&MainWindow::bootPicturePreview>,
    &ControlOf<&MainWindow::logoPicture>,
    // The brand panels and the logo frame.
    &ControlOf<&MainWindow::brandPanelF0000>,
    &ControlOf<&MainWindow::brandPanelA0000>,
    &ControlOf<&MainWindow::logoFrame>,
}};

}  // namespace velmora::app
