// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QKeySequence>

#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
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
    for (const ChunkTableAction& entry : kChunkTableActions) {
        auto* action = new QAction(ToQString(entry.caption), chunkTable);
        this->*entry.action = action;
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setShortcut(QKeySequence(entry.shortcut));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);  // while the table has the keys
        connect(action, &QAction::triggered, this, Command(entry.slot));
        chunkTable->addAction(action);
    }
    endComparisonAction->setVisible(false);
    payloadDialog = {
        QStringLiteral("Replace payload"), QStringLiteral("Payload|*.bin|Everything|*"), {}, {}};
    compareDialog = {
        QStringLiteral("Compare with"), QStringLiteral("Firmware|*.bin|Everything|*"), {}, {}};
}

void MainWindow::hideBrandPanels() {
    for (BrandPanel* panel : brandPanels) panel->hide();
}

void MainWindow::hideViews() {
    hideBrandPanels();
    logoPanel->hidePictures();
    logoPanel->hide();
    chunkTable->hide();
}

BrandPanel& MainWindow::brandPanel(brandgui::Layout layout) const {
    return *RowWhere(brandPanels,
                     [=](const BrandPanel* panel) { return panel->layout() == layout; });
}

}  // namespace velmora::app
