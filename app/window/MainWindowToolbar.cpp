// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMovie>
#include <QToolButton>
#include <string_view>

#include "app/resources/WindowResources.h"
#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowFont.h"

namespace velmora::app {
namespace {

constexpr QRect kDesignCoolBar{0, 0, 489, 45};
constexpr QSize kButtonSize{34, 39};
constexpr QSize kIconSize{16, 16};
constexpr QSize kAnimationPanelSize{91, 39};
constexpr QRect kAnimationBox{8, 8, 73, 25};

// What a tooltip says: what the command does and its key; a change can be taken back.
QString ToolTipOf(std::string_view description, const QAction* action) {
    QString tip = QStringLiteral("%1 (%2)").arg(
        ToQString(description), action->shortcut().toString(QKeySequence::NativeText));
    if (action->objectName() == QStringLiteral("save")) {
        tip += QStringLiteral("; Ctrl+Z takes it back");
    }
    return tip;
}

}  // namespace

void MainWindow::describe(QAction& action, int iconIndex, std::string_view description) {
    action.setIcon(QIcon(resources::ToolbarIconPath(iconIndex)));
    action.setToolTip(ToolTipOf(description, &action));
    // The captions are terse ("Sw", "jpg"): screen readers say what the button does.
    for (QToolButton* button : toolbarRow->findChildren<QToolButton*>()) {
        if (button->defaultAction() == &action) button->setAccessibleName(ToQString(description));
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

void MainWindow::withdrawSave(SaveKind kind) {
    const bool gui = offeredSave_ == SaveTarget::GuiF0000 || offeredSave_ == SaveTarget::GuiA0000;
    if (kind == SaveKind::Any || (kind == SaveKind::Gui) == gui) saveAction->setVisible(false);
}

void MainWindow::createToolbar() {
    toolbarBand = new QFrame(this);
    toolbarBand->setObjectName(QStringLiteral("toolbarBand"));
    toolbarBand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    toolbarBand->setGeometry(kDesignCoolBar);
    toolbarBand->setFont(MakeFont(kPanelFont));
    auto* band = new QHBoxLayout(toolbarBand);
    band->setContentsMargins(2, 2, 2, 2);

    toolbarRow = new QFrame(toolbarBand);
    toolbarRow->setObjectName(QStringLiteral("toolbarRow"));
    band->addWidget(toolbarRow);
    auto* row = new QHBoxLayout(toolbarRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    for (const CommandAction& entry : kCommandActions) {
        auto* action = new QAction(ToQString(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setShortcut(QKeySequence(entry.shortcut));
        action->setAutoRepeat(false);  // a held key runs the command once
        action->setVisible(entry.shownAtStart);
        connect(action, &QAction::triggered, this, Command(entry.slot));
        addAction(action);  // its key works in the whole window, also without a button
        this->*entry.action = action;
        if (entry.iconIndex == kNotOnToolbar) {
            action->setToolTip(ToolTipOf(entry.description, action));
            continue;
        }
        auto* button = new QToolButton(toolbarRow);
        button->setDefaultAction(action);
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumSize(kButtonSize);
        button->setFixedHeight(kButtonSize.height());
        button->setVisible(entry.shownAtStart);
        // A toolbar button shows while its action is offered.
        connect(action, &QAction::visibleChanged, button,
                [button, action] { button->setVisible(action->isVisible()); });
        row->addWidget(button);
        describe(*action, entry.iconIndex, entry.description);
    }
    row->addStretch(1);
    saveAction->setWhatsThis(
        QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));

    // The animated picture at the right end of the toolbar.
    dishPanel = new QFrame(toolbarRow);
    dishPanel->setObjectName(QStringLiteral("dishPanel"));
    dishPanel->setFixedSize(kAnimationPanelSize);
    row->addWidget(dishPanel);
    dish = new QLabel(dishPanel);
    dish->setObjectName(QStringLiteral("dish"));
    dish->setGeometry(kAnimationBox);
    dish->setAlignment(Qt::AlignCenter);
    auto* animation = new QMovie(resources::AnimationPath(), QByteArray(), dish);
    dish->setMovie(animation);
    animation->start();
}

}  // namespace velmora::app
