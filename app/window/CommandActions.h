// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <array>
#include <string_view>

#include "app/window/MainWindow.h"
#include "common/TableLookup.h"

namespace velmora::app {

// One command of the window, a QAction: its object name (how tests and tools find it), its
// caption, what it does in words (its accessible name, and its tooltip with the key), its
// toolbar icon, its key and the slot it runs.
struct CommandAction {
    const char* objectName;
    QAction* MainWindow::*action;
    std::string_view caption;
    std::string_view description;
    int iconIndex;  // of the toolbar's icon list; kNotOnToolbar for a key alone
    bool shownAtStart;
    QKeyCombination shortcut;
    void (MainWindow::*slot)();
};

inline constexpr int kNotOnToolbar = -1;

// Left to right on the toolbar. The jpg and save actions are offered by the views that need
// them, which give them the icon and words of what they act on (kPictureOffers, kSaveOffers).
inline constexpr std::array<CommandAction, 9> kCommandActions{{
    {"open", &MainWindow::openAction, "Open", "Open a firmware file", 0, true, Qt::CTRL | Qt::Key_O,
     &MainWindow::openFirmware},
    {"identify", &MainWindow::identifyAction, "Sw", "Identify the firmware", 3, true,
     Qt::CTRL | Qt::Key_I, &MainWindow::identifyFirmware},
    {"logo", &MainWindow::logoAction, "Logo", "Show the logos", 6, true, Qt::CTRL | Qt::Key_L,
     &MainWindow::showNextLogo},
    {"gui", &MainWindow::guiAction, "Gui", "Choose the GUI brand", 15, true, Qt::CTRL | Qt::Key_G,
     &MainWindow::showBrandPanel},
    {"chunks", &MainWindow::chunksAction, "Chunks", "Show the chunk table", 16, true,
     Qt::CTRL | Qt::Key_K, &MainWindow::showChunkTable},
    {"choosePicture", &MainWindow::choosePictureAction, "jpg",
     "Choose the picture for the boot logo", 8, false, Qt::CTRL | Qt::Key_J,
     &MainWindow::choosePicture},
    {"save", &MainWindow::saveAction, "save", "Write the picture into the boot logo", 10, false,
     Qt::CTRL | Qt::Key_S, &MainWindow::save},
    {"undo", &MainWindow::undoAction, "Undo", "Undo the last change", kNotOnToolbar, true,
     Qt::CTRL | Qt::Key_Z, &MainWindow::undoLastChange},
    {"redo", &MainWindow::redoAction, "Redo", "Redo the change undone last", kNotOnToolbar, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &MainWindow::redoLastChange},
}};

// The commands of the chunk table: its context menu, and their keys while the table has the
// keyboard. Extract and replace act on the selected row's chunk.
struct ChunkTableAction {
    const char* objectName;
    QAction* MainWindow::*action;
    std::string_view caption;
    QKeyCombination shortcut;
    void (MainWindow::*slot)();
};

inline constexpr std::array<ChunkTableAction, 6> kChunkTableActions{{
    {"extractChunk", &MainWindow::extractChunkAction, "Extract chunk\u2026", Qt::CTRL | Qt::Key_E,
     &MainWindow::extractChunk},
    {"extractPayload", &MainWindow::extractPayloadAction, "Extract payload\u2026",
     Qt::CTRL | Qt::SHIFT | Qt::Key_E, &MainWindow::extractPayload},
    {"replacePayload", &MainWindow::replacePayloadAction, "Replace payload\u2026",
     Qt::CTRL | Qt::Key_R, &MainWindow::replacePayload},
    {"repairCrcs", &MainWindow::repairCrcsAction, "Repair CRCs", Qt::CTRL | Qt::SHIFT | Qt::Key_R,
     &MainWindow::repairCrcs},
    {"compare", &MainWindow::compareAction, "Compare with\u2026", Qt::CTRL | Qt::Key_D,
     &MainWindow::compareWith},
    {"endComparison", &MainWindow::endComparisonAction, "End the comparison",
     QKeyCombination(Qt::Key_Escape), &MainWindow::endComparison},
}};

// What the jpg action chooses a picture for: picture slot 1 holds the boot logo's, slot 2
// the radio logo's and the radio background's.
struct PictureOffer {
    int slot;
    int iconIndex;
    std::string_view description;
};

inline constexpr std::array<PictureOffer, 2> kPictureOffers{{
    {1, 8, "Choose the picture for the boot logo"},
    {2, 9, "Choose the picture for the radio logo or background"},
}};

constexpr const PictureOffer& PictureOfferOf(int slot) {
    return RowWhere(kPictureOffers, [=](const PictureOffer& row) { return row.slot == slot; });
}

// What the save action writes, and what the history calls the change it makes (for a GUI,
// after the brand's name).
struct SaveOffer {
    SaveTarget target;
    int iconIndex;
    std::string_view description;
    std::string_view changeName;
};

inline constexpr std::array<SaveOffer, 5> kSaveOffers{{
    {SaveTarget::BootLogo, 10, "Write the picture into the boot logo", "boot logo replaced"},
    {SaveTarget::RadioLogo, 11, "Write the picture into the radio logo", "radio logo replaced"},
    {SaveTarget::RadioBackground, 12, "Write the picture into the radio background",
     "radio background replaced"},
    {SaveTarget::GuiF0000, 13, "Write the chosen brand's GUI", "GUI installed"},
    {SaveTarget::GuiA0000, 14, "Write the chosen brand's GUI", "GUI installed"},
}};

constexpr const SaveOffer& SaveOfferOf(SaveTarget target) {
    return RowWhere(kSaveOffers, [=](const SaveOffer& row) { return row.target == target; });
}

}  // namespace velmora::app
