// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowAutoSize.h"

#include <QEvent>
#include <QWidget>

namespace velmora::app {

WindowAutoSize::WindowAutoSize(QWidget& window) : QObject(&window), window_(window) {
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow()) control->installEventFilter(this);
    }
    Fit();
}

void WindowAutoSize::Fit() {
    // Controls sit at fixed places from the window's top left corner; the window ends
    // where the right- and bottom-most visible control ends.
    const QRect used = window_.childrenRect();
    window_.setFixedSize(used.isEmpty() ? QSize(1, 1)
                                        : QSize(used.x() + used.width(), used.y() + used.height()));
}

bool WindowAutoSize::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            Fit();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::app
