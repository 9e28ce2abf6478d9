// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

class QWidget;

namespace velmora::app {

void HideControls(std::initializer_list<QWidget*> controls);

}  // namespace velmora::app
