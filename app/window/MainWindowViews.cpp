// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/MainWindow.h"
#include "app/window/WindowGeometry.h"
#include "common/TableLookup.h"

namespace velmora::app {

void MainWindow::createViews() {
    viewArea = new ViewArea(kWindowWidth, *windowStatus, this);
    setCentralWidget(viewArea);
    // Both panels lie in the same place; the 0xA0000 panel, made last, covers the other
    // when an image shows both.
    brandPanels = {new BrandPanel(brandgui::Layout::F0000, viewArea),
                   new BrandPanel(brandgui::Layout::A0000, viewArea)};
    for (BrandPanel* panel : brandPanels) panel->hide();
    logoPanel = new LogoPanel(viewArea);
    logoPanel->hide();
    chunkTable = new ChunkTable(viewArea);
    chunkTable->hide();
}

void MainWindow::hideBrandPanels() {
    for (BrandPanel* panel : brandPanels) panel->hide();
}

BrandPanel& MainWindow::brandPanel(brandgui::Layout layout) const {
    return *RowWhere(brandPanels,
                     [=](const BrandPanel* panel) { return panel->layout() == layout; });
}

}  // namespace velmora::app
