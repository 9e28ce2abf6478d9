// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMovie>
#include <QShortcut>

#include "app/resources/WindowResources.h"
#include "app/window/QtText.h"
#include "app/window/ToolbarButtons.h"
#include "app/window/Unit1.h"
#include "app/window/WindowFont.h"

namespace velmora::app {
namespace {

constexpr QRect kDesignCoolBar{0, 0, 489, 45};
constexpr QSize kButtonSize{34, 39};
constexpr QSize kIconSize{16, 16};
constexpr QSize kAnimationPanelSize{91, 39};
constexpr QRect kAnimationBox{8, 8, 73, 25};

}  // namespace

void TForm1::CreateToolbar() {
    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CoolBar1->setGeometry(kDesignCoolBar);
    CoolBar1->setFont(MakeFont(kPanelFont));
    auto* band = new QHBoxLayout(CoolBar1);
    band->setContentsMargins(2, 2, 2, 2);

    ToolBar1 = new QFrame(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    band->addWidget(ToolBar1);
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    for (const ToolbarButton& entry : kToolbarButtons) {
        auto* button = new TToolButton(ToolBar1);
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
    connect(undo, &QShortcut::activated, this, Command(&TForm1::UndoLastChange));
    for (TToolButton* save : {ToolButton5, ToolButton6, ToolButton7, ToolButton10, ToolButton11}) {
        save->setWhatsThis(
            QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));
        save->setToolTip(save->toolTip() + QStringLiteral("; Ctrl+Z takes it back"));
    }

    // The animated picture at the right end of the toolbar.
    Panel3 = new QFrame(ToolBar1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedSize(kAnimationPanelSize);
    row->addWidget(Panel3);
    Image18 = new QLabel(Panel3);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setGeometry(kAnimationBox);
    Image18->setAlignment(Qt::AlignCenter);
    auto* animation = new QMovie(resources::AnimationPath(), QByteArray(), Image18);
    Image18->setMovie(animation);
    animation->start();
}

}  // namespace velmora::app
