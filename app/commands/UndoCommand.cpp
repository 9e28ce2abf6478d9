// SPDX-License-Identifier: GPL-3.0-or-later
// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z): the changes the window wrote into the open firmware
// file, taken back newest first and written again in turn.

#include <functional>

#include "app/window/MainWindow.h"
#include "app/window/WindowStatusBar.h"

namespace velmora::app {
namespace {

// One direction through the history: whether it can go, what it asks, the step itself, and
// the word the status bar says after it.
struct HistoryStep {
    bool (FirmwareDocument::*possible)() const;
    QString (FirmwareDocument::*description)() const;
    std::function<void()> (FirmwareDocument::*take)();
    const char* question;
    const char* done;
};

constexpr HistoryStep kUndo{&FirmwareDocument::canUndo, &FirmwareDocument::undoDescription,
                            &FirmwareDocument::undo, "Undo the last change?", "Undone"};
constexpr HistoryStep kRedo{&FirmwareDocument::canRedo, &FirmwareDocument::redoDescription,
                            &FirmwareDocument::redo, "Redo the change undone last?", "Redone"};

// Asks, takes the step, shows what changed and says what the step undid or redid.
void TakeStep(const HistoryStep& step, FirmwareDocument& document, Dialogs& dialogs,
              QWidget* window, WindowStatusBar& status) {
    if (!(document.*step.possible)()) return;
    if (!dialogs.Ask(window, QString::fromLatin1(step.question))) return;
    const QString changed = (document.*step.description)();
    const std::function<void()> show = (document.*step.take)();
    show();
    const QString done = QString::fromLatin1(step.done);
    status.showChunkLine(done + QStringLiteral(": ") + changed);
    status.showState(QLatin1Char(' ') + done);
}

}  // namespace

void MainWindow::undoLastChange() {
    TakeStep(kUndo, *document_, dialogs_, this, *windowStatus);
}

void MainWindow::redoLastChange() {
    TakeStep(kRedo, *document_, dialogs_, this, *windowStatus);
}

}  // namespace velmora::app
