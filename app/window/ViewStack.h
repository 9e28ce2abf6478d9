// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStackedWidget>
#include <map>

#include "app/window/View.h"

namespace velmora::app {

// The part of the main window between the toolbar and the status bar, where the views show,
// one at a time; the one place views are switched. Each view stands in a page of its own,
// laid out at its place of the window's default geometry (kViewGeometry).
//
// At the default size the area is as wide as the window's width or the view shown, where
// that is wider. While the status bar shows, it is as tall as the last view shown with the
// status bar asks, and the status bar covers whatever of the view reaches further down;
// without the status bar it ends where the view ends, and is empty when the view is hidden.
// Showing or hiding a view or the status bar refits the window to that size at once.
class ViewStack : public QStackedWidget {
    Q_OBJECT

  public:
    ViewStack(QWidget& statusBar, QWidget* parent);

    // Puts `widget` on the page of `view`, at its place.
    void add(View view, QWidget* widget);
    // Shows the view's page; `withStatusBar`: the status bar shows under the view, at the
    // view's height.
    void show(View view);
    void showWithStatusBar(View view);
    View shown() const { return shown_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // Another view, or the same one again, was shown.
    void switched(velmora::app::View view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Fits the window to the area's default size, now, not once the event loop next runs: a
    // command that shows a view goes on with the window as large as the view.
    void fit();

    QWidget& statusBar_;
    std::map<View, QWidget*> views_;
    View shown_ = View::None;
    int heightOverStatusBar_ = 0;
};

}  // namespace velmora::app
