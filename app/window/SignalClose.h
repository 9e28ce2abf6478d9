// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/StopRequest.h"

namespace velmora::app {

class MainWindow;

// Makes SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) end the program the way
// closing the window does, scratch files and the decoder library deleted, but without
// showing or waiting on any dialog. The signal only notes itself, stops the encoder that runs
// and requests SignalStop; the window's event loop does the rest, as soon as the command
// running at that moment has ended. A dialog shown at that moment is rejected, also one of
// the start-up (the about box), before main() runs the event loop: main() then ends once the
// window is built (closedQuietly).
void CloseOnSignals(MainWindow& form);

// Requested from the moment one of those signals arrives: the window's long work (a logo
// stretched and coded) ends at its next step and writes nothing. A window that takes the
// signals over starts with none requested.
const StopRequest& SignalStop();

// While one lives the close on a signal waits: work that runs beside the window's event loop
// ends first (SignalStop tells it to), then the window closes.
class SignalCloseDeferred {
  public:
    SignalCloseDeferred();
    ~SignalCloseDeferred();
    SignalCloseDeferred(const SignalCloseDeferred&) = delete;
    SignalCloseDeferred& operator=(const SignalCloseDeferred&) = delete;

  private:
    bool deferred_;
};

}  // namespace velmora::app
