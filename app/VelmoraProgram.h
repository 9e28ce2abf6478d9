// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace velmora::app {

class Dialogs;
class MainWindow;

// What the running program is given from outside. The shipped program is given nothing; the
// test build answers its dialogs and notes what it shows through these.
struct ProgramHooks {
    // The dialogs of every window and message; Qt's own when none.
    Dialogs* dialogs = nullptr;
    // The main window exists, before its about box shows.
    std::function<void(MainWindow&)> windowCreated;
    // A later copy has brought the main window to the front, before the file it handed over
    // is opened.
    std::function<void()> raised;
    // The start-up is over and the event loop is about to run.
    std::function<void(MainWindow&)> running;
};

// The desktop program, from its command line to the end of its event loop; returns its exit
// status. One copy per user: a later start brings the running copy's window to the front,
// hands it the file it was given, if any, and ends.
int RunVelmora(int argc, char* argv[], const ProgramHooks& hooks);

}  // namespace velmora::app
