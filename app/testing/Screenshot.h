// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velmora::app {

// The switch behind the README's picture: when VELMORA_SCREENSHOT names a PNG file,
// velmora-under-test's main window, once the program runs, saves a picture of itself there and
// closes.
void SaveScreenshotIfAsked(QWidget& mainWindow);

}  // namespace velmora::app
