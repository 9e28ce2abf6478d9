// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/brands/BrandPanel.h"
#include "app/brands/GuiFeature.h"
#include "app/chunks/ChunkFeature.h"
#include "app/chunks/ChunkTable.h"
#include "app/logo/LogoFeature.h"
#include "app/logo/LogoPanel.h"
#include "app/open/OpenFeature.h"
#include "app/window/MainWindow.h"
#include "app/window/WindowStatusBar.h"
#include "brandgui/GuiKinds.h"
#include "firmware/ChunkListing.h"

namespace velmora::app::testing {

// The window's controls and actions, found as a tool finds them: by their object names. One
// that is not there, or not of the kind asked, throws, which fails the test that asked.
template <typename Control>
Control* Find(const QObject& parent, const QString& name) {
    auto* control = parent.findChild<Control*>(name);
    if (control == nullptr) {
        throw std::logic_error("no " + std::string(Control::staticMetaObject.className()) +
                               " named " + name.toStdString());
    }
    return control;
}

// The window's features, by their object names.
LogoFeature& LogoCommands(const MainWindow& window);
GuiFeature& GuiCommands(const MainWindow& window);
ChunkFeature& ChunkCommands(const MainWindow& window);
OpenFeature& OpenCommands(const MainWindow& window);

// A command of the window, by the object name of its QAction ("open", "identify", "logo",
// "gui", "choosePicture", "save", "undo").
QAction* ActionNamed(const MainWindow& window, const char* name);
WindowStatusBar* StatusBarOf(const MainWindow& window);
BrandPanel* BrandPanelOf(const MainWindow& window, brandgui::Layout layout);
QRadioButton* BrandRadio(const MainWindow& window, brandgui::Layout layout, brandgui::Brand brand);
QLabel* BrandPreview(const MainWindow& window, brandgui::Layout layout, brandgui::Brand brand);
LogoPanel* LogoFrame(const MainWindow& window);
ChunkTable* ChunkTableOf(const MainWindow& window);
// The chunk table's cells, row by row, as the listing's rows are.
std::vector<firmware::ChunkListingRow> ShownChunkRows(const ChunkTable& table);
// velmora-cli chunks' rows of the file.
std::vector<firmware::ChunkListingRow> ListedChunkRows(const std::string& file);
// Where a control stands in its window.
QRect GeometryInWindow(const QWidget& control);
QLabel* LogoPicture(const MainWindow& window);
// The preview of the picture chosen for slot 1 (the boot logo) or 2 (the radio logos).
QLabel* PicturePreview(const MainWindow& window, int slot);

}  // namespace velmora::app::testing
