// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMovie>
#include <QShortcut>

#include "app/resources/WindowResources.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/ToolbarButtons.h"
#include "app/window/WindowFont.h"

namespace velmora::app {
namespace {

constexpr QRect kDesignCoolBar{0, 0, 489, 45};
constexpr QSize kButtonSize{34, 39};
constexpr QSize kIconSize{16, 16};
constexpr QSize kAnimationPanelSize{91, 39};
constexpr QRect kAnimationBox{8, 8, 73, 25};

}  // namespace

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

    for (const ToolbarButton& entry : kToolbarButtons) {
        auto* button = new QToolButton(toolbarRow);
        button->setText(ToQString(entry.caption));
        button->setIcon(QIcon(resources::ToolbarIconPath(entry.iconIndex)));
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumSize(kButtonSize);
        button->setFixedHeight(kButtonSize.height());
        button->setHidden(!entry.visibleAtStart);
        connect(button, &QToolButton::clicked, this, Command(entry.handler));

        // The shortcut belongs to its button: Qt offers it only while the button is shown and
        // enabled, so of the jpg and save buttons only the one shown reacts. It clicks the
        // button, so the command runs exactly as a click runs it. A held key runs it once.
        const QKeySequence keys(entry.shortcut);
        auto* shortcut = new QShortcut(keys, button);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
        // The captions are terse ("Sw", "jpg"): screen readers and tooltips say what it does.
        button->setAccessibleName(ToQString(entry.action));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(ToQString(entry.action),
                                                         keys.toString(QKeySequence::NativeText)));
        row->addWidget(button);
        this->*entry.button = button;
    }
    row->addStretch(1);

    // Ctrl+Z takes back the last change the window wrote into the firmware file.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setAutoRepeat(false);
    connect(undo, &QShortcut::activated, this, Command(&MainWindow::undoLastChange));
    for (QToolButton* save : {saveBootLogoButton, saveRadioLogoButton, saveRadioBackgroundButton,
                              saveF0000GuiButton, saveA0000GuiButton}) {
        save->setWhatsThis(
            QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));
        save->setToolTip(save->toolTip() + QStringLiteral("; Ctrl+Z takes it back"));
    }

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
