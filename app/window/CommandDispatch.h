// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace velmora::app {

class Dialogs;

// Runs one command of the window to its end. An error the command raises ends it at that
// step (what it did before stays done) and its text is shown in the error box. This is
// the one place that catches errors: commands themselves catch nothing, and a command that
// runs another one calls it directly, so an error ends the whole command.
void RunCommand(Dialogs& dialogs, QWidget* parent, const std::function<void()>& command);

// Runs the action once no command is running: at once when none is, else right after the
// running command (with every command it ran) has ended, in the order the actions came.
// A request from outside the window that arrives while a command waits on one of its
// dialogs goes this way, so that the command goes on with the firmware it began with.
void WhenNoCommandRuns(std::function<void()> action);

}  // namespace velmora::app
