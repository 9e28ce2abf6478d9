// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace velmora::app {

// Runs `work` on a thread of its own while the window's event loop goes on: the window
// paints and shows that it works (disabled, the busy cursor) but takes no input; what the
// user typed or clicked meanwhile waits for the work's end, and so do a close of the window
// (CloseAfterTheWork) and the close on a signal (SignalCloseDeferred; the signal requests
// SignalStop, which the work looks at between its steps). Returns once the work has ended,
// raising what it raised. The work touches nothing of the window's: only this thread does.
void WorkBesideTheWindow(QWidget& window, const std::function<void()>& work);

// A close of `window` asked for while work runs beside it is done once the command that runs
// the work has ended; returns false when no work runs, and the close goes on at once.
bool CloseAfterTheWork(QWidget& window);

}  // namespace velmora::app
