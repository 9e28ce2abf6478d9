// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/dialogs/RememberedSettings.h"
#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowGeometry.h"
#include "common/TableLookup.h"
#include "logo/AvCodecAvailability.h"

namespace velmora::app {

// Builds the central area with its brand panels, logo panel and chunk table, which start hidden,
// and fills in the settings of two file dialogs. The status bar and the toolbar must exist before
// this runs: the view area takes the one, and the sharpest-logo action hangs its menu on the save
// button of the other. hideViews later brings the area back to its empty state, and
// offerSharpestLogo settles once whether the sharpest-logo choice can be used.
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
    // Needs logoPanel, which also carries the action.
    createSharpestLogoAction();
    chunkTable = new ChunkTable(viewArea);
    chunkTable->hide();
    for (const ChunkTableAction& entry : kChunkTableActions) {
        auto* action = new QAction(ToQString(entry.caption), chunkTable);
        this->*entry.action = action;
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setShortcut(QKeySequence(entry.shortcut));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);  // while the table has the keys
        connect(action, &QAction::triggered, this, Command(entry.slot));
        // The shortcut context counts from the widget the action is added to; having the table as
        // parent would not be enough for the key to work.
        chunkTable->addAction(action);
    }
    // The pointer is filled by the loop above, so this cannot move before it.
    endComparisonAction->setVisible(false);
    payloadDialog = {
        QStringLiteral("Replace payload"), QStringLiteral("Payload|*.bin|Everything|*"), {}, {}};
    compareDialog = {
        QStringLiteral("Compare with"), QStringLiteral("Firmware|*.bin|Everything|*"), {}, {}};
}

// One checkable action serves both the logo panel's context menu and the save button's menu, so
// the two show the same tick.
void MainWindow::createSharpestLogoAction() {
    sharpestLogoAction = new QAction(QStringLiteral("Sharpest logo that fits"), this);
    sharpestLogoAction->setObjectName(QStringLiteral("sharpestLogo"));
    sharpestLogoAction->setCheckable(true);
    // Set before toggled is connected, so restoring the remembered choice does not store it again.
    sharpestLogoAction->setChecked(RememberedSharpestLogo());
    connect(sharpestLogoAction, &QAction::toggled, this, [](bool on) { RememberSharpestLogo(on); });
    logoPanel->addAction(sharpestLogoAction);
    logoPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveMenu = new QMenu(this);
    saveMenu->setObjectName(QStringLiteral("saveMenu"));
    // Menus hide tooltips by default, and offerSharpestLogo gives its reason for a disabled entry
    // in one.
    saveMenu->setToolTipsVisible(true);
    saveMenu->addAction(sharpestLogoAction);
    saveAction->setMenu(saveMenu);
    // A click saves, as before; holding the button opens its menu.
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(saveAction))) {
        button->setPopupMode(QToolButton::DelayedPopup);
    }
    // Only stored here; the check itself waits for the first offerSharpestLogo.
    stillEncoderAvailable = logo::AvCodecAvailable;
}

void MainWindow::offerSharpestLogo() {
    // Asks whether an answer is held, not whether it is yes; a stored no also returns here, so the
    // check runs once.
    if (stillEncoderFound_) return;
    stillEncoderFound_ = stillEncoderAvailable();
    if (*stillEncoderFound_) return;
    // Disabling leaves the tick alone and emits no toggled, so the remembered choice survives.
    sharpestLogoAction->setEnabled(false);
    sharpestLogoAction->setToolTip(
        QStringLiteral("Needs %1, which is not installed: the classic encoder writes the logo")
            .arg(ToQString(logo::AvCodecPackage())));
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

// Valid only after createViews has filled brandPanels, with one panel for each of the F0000 and
// A0000 layouts.
BrandPanel& MainWindow::brandPanel(brandgui::Layout layout) const {
    return *RowWhere(brandPanels,
                     [=](const BrandPanel* panel) { return panel->layout() == layout; });
}

}  // namespace velmora::app
