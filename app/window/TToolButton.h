// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

namespace velmora::app {

// A toolbar button with the integer tag some commands keep their state in.
class TToolButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

    int Tag = 0;
};

}  // namespace velmora::app
