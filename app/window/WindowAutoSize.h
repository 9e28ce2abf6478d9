// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace velmora::app {

// Keeps a window exactly as large as the controls it shows: a hidden control takes no
// room, and showing, hiding, moving or resizing a control resizes the window at once. The
// user cannot resize it.
class WindowAutoSize : public QObject {
  public:
    // Watches the window's controls as they are now; call it once they all exist.
    explicit WindowAutoSize(QWidget& window);

    // Fits the window to its visible controls.
    void Fit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};

}  // namespace velmora::app
