// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMovie>
#include <QToolBar>
#include <string_view>

#include "app/resources/WindowResources.h"
#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

// Builds the main window's toolbar from the command table, then keeps its picture and save buttons
// in step with what can be chosen or written. createToolbar has to run first, because it makes the
// actions the other methods change. Offering a picture slot or a save target records it in a
// member, dresses the one shared action through describe and shows it, so a later offer replaces
// the earlier one.
constexpr QSize kButtonSize{34, 39};
constexpr QSize kIconSize{16, 16};
constexpr QSize kAnimationPanelSize{91, 39};
constexpr QRect kAnimationBox{8, 8, 73, 25};

// What a tooltip says: what the command does and its key; a change can be taken back.
QString ToolTipOf(std::string_view description, const QAction* action) {
    // Both places are filled in one pass, so a percent sign in the description is not taken for a
    // place. The shortcut must already be set on the action.
    QString tip = QStringLiteral("%1 (%2)").arg(
        ToQString(description), action->shortcut().toString(QKeySequence::NativeText));
    // The hint hangs on the object name, so the name has to be set before the tooltip is made.
    if (action->objectName() == QStringLiteral("save")) {
        tip += QStringLiteral("; Ctrl+Z takes it back");
    }
    return tip;
}

}  // namespace

// Serves the start-up and later offers alike. An action without a button on the toolbar still gets
// its icon and tooltip; only the accessible name is skipped.
void MainWindow::describe(QAction& action, int iconIndex, std::string_view description) {
    action.setIcon(QIcon(resources::ToolbarIconPath(iconIndex)));
    action.setToolTip(ToolTipOf(description, &action));
    // The captions are terse ("Sw", "jpg"): screen readers say what the button does.
    if (QWidget* button = toolbar->widgetForAction(&action)) {
        button->setAccessibleName(ToQString(description));
    }
}

void MainWindow::offerPicture(int slot) {
    const PictureOffer& offer = PictureOfferOf(slot);
    offeredPictureSlot_ = slot;
    describe(*choosePictureAction, offer.iconIndex, offer.description);
    choosePictureAction->setVisible(true);
}

void MainWindow::offerSave(SaveTarget target) {
    const SaveOffer& offer = SaveOfferOf(target);
    offeredSave_ = target;
    describe(*saveAction, offer.iconIndex, offer.description);
    saveAction->setVisible(true);
}

// Hides the save button only if the current offer is of the given kind. With GuiF0000 offered, gui
// is true: Gui or Any hides it, another kind leaves it. offeredSave_ keeps its value.
void MainWindow::withdrawSave(SaveKind kind) {
    const bool gui = offeredSave_ == SaveTarget::GuiF0000 || offeredSave_ == SaveTarget::GuiA0000;
    if (kind == SaveKind::Any || (kind == SaveKind::Gui) == gui) saveAction->setVisible(false);
}

void MainWindow::createToolbar() {
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);  // it cannot be hidden
    toolbar->setFixedHeight(kToolbarHeight);
    toolbar->setFont(MakeFont(kPanelFont));
    toolbar->setIconSize(kIconSize);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, toolbar);

    for (const CommandAction& entry : kCommandActions) {
        auto* action = new QAction(ToQString(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setShortcut(QKeySequence(entry.shortcut));
        action->setAutoRepeat(false);  // a held key runs the command once
        action->setVisible(entry.shownAtStart);
        connect(action, &QAction::triggered, this, Command(entry.slot));
        addAction(action);  // its key works in the whole window, also without a button
        this->*entry.action = action;
        // Such a command has no button to describe, but its tooltip is still set.
        if (entry.iconIndex == kNotOnToolbar) {
            action->setToolTip(ToolTipOf(entry.description, action));
            continue;
        }
        // The toolbar makes the button while adding the action, so this comes before
        // widgetForAction here and in describe.
        toolbar->addAction(action);
        QWidget* button = toolbar->widgetForAction(action);
        // The width may grow beyond 34 for a longer caption, while the height stays at 39.
        button->setMinimumSize(kButtonSize);
        button->setFixedHeight(kButtonSize.height());
        describe(*action, entry.iconIndex, entry.description);
    }
    saveAction->setWhatsThis(
        QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));

    // The animated picture at the right end of the toolbar.
    auto* gap = new QWidget(toolbar);
    // The expanding gap takes the free width and so pushes the picture to the right end.
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(gap);
    auto* dishPanel = new QWidget(toolbar);
    dishPanel->setFixedSize(kAnimationPanelSize);
    toolbar->addWidget(dishPanel);
    dish = new QLabel(dishPanel);
    dish->setObjectName(QStringLiteral("dish"));
    dish->setGeometry(kAnimationBox);
    dish->setAlignment(Qt::AlignCenter);
    // setMovie does not take ownership, so the label is made the parent and deletes the movie.
    auto* animation = new QMovie(resources::AnimationPath(), QByteArray(), dish);
    dish->setMovie(animation);
    animation->start();
}

}  // namespace velmora::app
