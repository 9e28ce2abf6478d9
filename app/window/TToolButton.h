// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

namespace velmora::app {

using TToolButton = QToolButton;

}  // namespace velmora::app
