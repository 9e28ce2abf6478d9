// SPDX-License-Identifier: GPL-3.0-or-later
// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z): the changes the window wrote into the open firmware
// file, taken back newest first and written again in turn.

#include <functional>

#include "app/window/MainWindow.h"
#include "app/window/WindowStatusBar.h"

namespace velmora::app {

void MainWindow::undoLastChange() {
    if (!document_->canUndo()) return;
    if (!dialogs_.Ask(this, QStringLiteral("Undo the last change?"))) return;
    const QString undone = document_->undoDescription();
    const std::function<void()> show = document_->undo();
    show();
    windowStatus->showChunkLine(QStringLiteral("Undone: ") + undone);
    windowStatus->showState(QStringLiteral(" Undone"));
}

void MainWindow::redoLastChange() {
    if (!document_->canRedo()) return;
    if (!dialogs_.Ask(this, QStringLiteral("Redo the change undone last?"))) return;
    const QString redone = document_->redoDescription();
    const std::function<void()> show = document_->redo();
    show();
    windowStatus->showChunkLine(QStringLiteral("Redone: ") + redone);
    windowStatus->showState(QStringLiteral(" Redone"));
}

}  // namespace velmora::app
