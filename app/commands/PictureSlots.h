// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/window/MainWindow.h"
#include "common/TableLookup.h"

namespace velmora::app {

// The two places a chosen picture waits for its logo: slot 1 for the boot logo, slot 2 for
// the radio logo and the radio background. Each has its file dialog and its preview.
struct PictureSlot {
    int number;
    OpenDialogState MainWindow::*dialog;
    QLabel* MainWindow::*preview;
    QLabel* MainWindow::*otherPreview;
};

inline constexpr std::array<PictureSlot, 2> kPictureSlots{{
    {1, &MainWindow::bootPictureDialog, &MainWindow::bootPicturePreview,
     &MainWindow::radioPicturePreview},
    {2, &MainWindow::radioPictureDialog, &MainWindow::radioPicturePreview,
     &MainWindow::bootPicturePreview},
}};

constexpr const PictureSlot& SlotOf(int number) {
    return RowWhere(kPictureSlots, [=](const PictureSlot& row) { return row.number == number; });
}

}  // namespace velmora::app
