// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace velmora::app {

// Where a window whose frame is `frame` goes so that it lies inside `available`: moved no
// further than it must. On an axis where the window is larger than the area, its top or left
// edge goes to the area's, so that its title bar and toolbar stay in reach.
QPoint PlacedInside(const QRect& frame, const QRect& available);

// Keeps a window inside the available area of its screen (the screen less panels and docks):
// whenever it is shown or changes size, a window that reaches past that area is moved back
// in. The window's fixed design position lies partly off a small or scaled screen, and the
// window grows when it shows a logo or a brand panel.
class KeepOnScreen : public QObject {
  public:
    explicit KeepOnScreen(QWidget& window);

    // Moves the window inside its screen's available area now.
    void Place();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};

}  // namespace velmora::app
