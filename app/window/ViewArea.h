// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velmora::app {

// The part of the main window between the toolbar and the status bar, where the commands
// show their views (the brand panels, the logo view, the chunk table). Its controls sit at
// fixed places; it is as wide as the window's width or the widest visible view.
// While the status bar shows, the area is as tall as the shown view asks, and the status bar
// covers whatever of the view reaches further down; without the status bar it ends where its
// lowest visible control ends. Showing, hiding, moving or resizing a control refits it at
// once, and the main window's layout, which keeps the window at its size hint, follows.
class ViewArea : public QWidget {
  public:
    ViewArea(int width, QWidget& statusBar, QWidget* parent);

    // How tall the shown view is above the status bar.
    void setHeightOverStatusBar(int height);
    int heightOverStatusBar() const { return heightOverStatusBar_; }

    // Fits the area to its visible controls and the status bar, and the window to the area.
    void fit();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int width_;
    int heightOverStatusBar_ = 0;
    QWidget& statusBar_;
};

}  // namespace velmora::app
