// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/CommandDispatch.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "common/StopRequest.h"
#include "common/TextEscape.h"

namespace velmora::app {
namespace {

// Commands run on the window's thread only; a dialog's event loop lets one start inside
// another, so this counts how deep they are.
int runningCommands = 0;
std::vector<std::function<void()>> waitingActions;

// Counts the command for as long as it runs, also when it ends with an error.
class RunningCommand {
  public:
    RunningCommand() { ++runningCommands; }
    ~RunningCommand() { --runningCommands; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;
};

void RunWaitingActions() {
    // An action may run a command that hands on new waiting actions: those run in turn.
    while (runningCommands == 0 && !waitingActions.empty()) {
        const std::function<void()> action = std::move(waitingActions.front());
        waitingActions.erase(waitingActions.begin());
        action();
    }
}

// A refusal may name a chunk by the bytes of its header, which need be no text: the box
// tells each line as velmora-cli does, every byte that is no character escaped.
QString ErrorBoxText(std::string_view message) {
    QStringList lines;
    for (const auto line : std::views::split(message, '\n')) {
        lines << QString::fromStdString(
            TerminalText(std::string_view(line.begin(), line.end()), TextEncoding::Utf8));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void RunCommand(Dialogs& dialogs, QWidget* parent, const std::function<void()>& command) {
    {
        const RunningCommand running;
        try {
            command();
        } catch (const WorkStopped&) {
            // A signal stopped the work, or the encoder, because the program is closing: the
            // close follows at once, without a dialog.
        } catch (const std::exception& error) {
            dialogs.ShowError(parent, ErrorBoxText(error.what()));
        }
    }
    RunWaitingActions();
}

void WhenNoCommandRuns(std::function<void()> action) {
    waitingActions.push_back(std::move(action));
    RunWaitingActions();
}

}  // namespace velmora::app
