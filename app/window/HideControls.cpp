// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/HideControls.h"

#include <QWidget>

namespace velmora::app {

// Hides the listed controls in order; no pointer may be null, an empty list does nothing.
void HideControls(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->hide();
}

}  // namespace velmora::app
