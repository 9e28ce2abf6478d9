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

}  // namespace velmora::app
