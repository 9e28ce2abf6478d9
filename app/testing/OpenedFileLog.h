// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora::app {

class MainWindow;

// From now on, notes "opened: FILE" in the test log each time the window has opened a file,
// once the command that opened it is over: the window has then shown the file.
void LogOpenedFiles(MainWindow& window);

}  // namespace velmora::app
