// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora::app {

class MainWindow;

// Makes SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) end the program the way
// closing the window does, scratch files and the decoder library deleted, but without
// showing or waiting on any dialog. The signal only notes itself; the window's event loop
// does the rest, as soon as the command running at that moment has ended. A dialog shown
// at that moment is rejected, also one of the start-up (the about box), before main() runs
// the event loop: main() then ends once the window is built (closedQuietly).
void CloseOnSignals(MainWindow& form);

}  // namespace velmora::app
