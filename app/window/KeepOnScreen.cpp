// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/KeepOnScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora::app {
namespace {

// The start of a span of `length` that lies inside [areaStart, areaStart + areaLength) if it
// fits, else starts with it.
int PlacedOnAxis(int start, int length, int areaStart, int areaLength) {
    return std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

}  // namespace

QPoint PlacedInside(const QRect& frame, const QRect& available) {
    return {PlacedOnAxis(frame.x(), frame.width(), available.x(), available.width()),
            PlacedOnAxis(frame.y(), frame.height(), available.y(), available.height())};
}

KeepOnScreen::KeepOnScreen(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

void KeepOnScreen::Place() {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) return;
    // The frame, title bar included, is what must stay on the screen; move() places it.
    const QRect frame = window_.frameGeometry();
    const QPoint placed = PlacedInside(frame, screen->availableGeometry());
    if (placed != frame.topLeft()) window_.move(placed);
}

bool KeepOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        Place();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::app
