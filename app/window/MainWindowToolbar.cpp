// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QToolBar>
#include <QToolButton>

#include "app/brands/GuiFeature.h"
#include "app/chunks/ChunkFeature.h"
#include "app/history/HistoryFeature.h"
#include "app/logo/LogoFeature.h"
#include "app/open/OpenFeature.h"
#include "app/originals/OriginalsFeature.h"
#include "app/resources/WindowResources.h"
#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

// A toolbar button tells a screen reader what its action does (the captions are terse:
// "Sw", "jpg"), also as the view offering it changes that.
void NameButtonForScreenReaders(QToolBar& toolbar, QAction& action) {
    QWidget* button = toolbar.widgetForAction(&action);
    button->setMinimumSize(kToolbarButtonSize);
    button->setFixedHeight(kToolbarButtonSize.height());
    const auto name = [button, &action] { button->setAccessibleName(action.data().toString()); };
    name();
    QObject::connect(&action, &QAction::changed, button, name);
    // A click saves, as before; holding a button with a menu opens it.
    if (auto* toolButton = qobject_cast<QToolButton*>(button); toolButton && action.menu()) {
        toolButton->setPopupMode(QToolButton::DelayedPopup);
    }
}

}  // namespace

void MainWindow::createToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);  // it cannot be hidden
    toolbar_->setFixedHeight(kToolbarHeight);
    toolbar_->setFont(MakeFont(kPanelFont));
    toolbar_->setIconSize(kToolbarIconSize);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, toolbar_);

    QList<QAction*> actions;
    for (const QList<QAction*>* owned :
         {&open_->actions(), &logo_->actions(), &gui_->actions(), &chunks_->actions(),
          &history_->actions(), &originals_->actions()}) {
        actions += *owned;
    }
    EnableByTheOpenFile(actions, *document_);
    // Left to right in the table's order; the keys of the toolbar's and the key-only actions
    // work in the whole window, also without a button.
    for (const CommandAction& row : kCommandActions) {
        if (row.place == ActionPlace::ItsView) continue;
        QAction* action = ActionOf(actions, row.objectName);
        addAction(action);
        if (row.place != ActionPlace::Toolbar) continue;
        toolbar_->addAction(action);
        NameButtonForScreenReaders(*toolbar_, *action);
    }

    // The animated picture at the right end of the toolbar.
    auto* gap = new QWidget(toolbar_);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(gap);
    auto* dishPanel = new QWidget(toolbar_);
    dishPanel->setFixedSize(kAnimationPanelSize);
    toolbar_->addWidget(dishPanel);
    auto* dish = new QLabel(dishPanel);
    dish->setObjectName(QStringLiteral("dish"));
    dish->setGeometry(kAnimationBox);
    dish->setAlignment(Qt::AlignCenter);
    auto* animation = new QMovie(resources::AnimationPath(), QByteArray(), dish);
    dish->setMovie(animation);
    animation->start();
}

}  // namespace velmora::app
