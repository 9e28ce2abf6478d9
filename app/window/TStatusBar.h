// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace velmora::app {

// The status bar with its two text panels: panel 0 the state word, panel 1 the report of
// the chunk just written or shown.
class TStatusBar : public QStatusBar {
  public:
    explicit TStatusBar(QWidget* parent);

    std::array<QLabel*, 2> Panels;
};

}  // namespace velmora::app
