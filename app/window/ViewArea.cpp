// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ViewArea.h"

#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <algorithm>

namespace velmora::app {

ViewArea::ViewArea(int width, QWidget& statusBar, QWidget* parent)
    : QWidget(parent), width_(width), statusBar_(statusBar) {
    setObjectName(QStringLiteral("viewArea"));
    // The status bar comes and goes with the views.
    statusBar_.installEventFilter(this);
    fit();
}

void ViewArea::setHeightOverStatusBar(int height) {
    heightOverStatusBar_ = height;
    fit();
}

void ViewArea::fit() {
    const QRect used = childrenRect();  // of the visible controls only
    int height = heightOverStatusBar_;
    if (statusBar_.isHidden()) height = used.isEmpty() ? 0 : used.bottom() + 1;
    // A view wider than the window widens it.
    setFixedSize(std::max(width_, used.isEmpty() ? 0 : used.right() + 1), height);
    // The window takes its new size now, not once the event loop next runs: a command that
    // shows a view goes on with the window as large as the view.
    if (QLayout* windowLayout = parentWidget() != nullptr ? parentWidget()->layout() : nullptr) {
        windowLayout->activate();
    }
}

bool ViewArea::event(QEvent* event) {
    // Every control a view puts here is watched from the moment it is added.
    if (event->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool ViewArea::eventFilter(QObject* watched, QEvent* event) {
    const bool control = watched != &statusBar_;
    switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (control) fit();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::app
