// SPDX-License-Identifier: GPL-3.0-or-later
// Undo (Ctrl+Z): the changes the window wrote into the open firmware file, taken back newest
// first.

#include <functional>

#include "app/window/MainWindow.h"
#include "app/window/WindowStatusBar.h"

namespace velmora::app {

void MainWindow::undoLastChange() {
    if (!document_->canUndo()) return;
    if (!dialogs_.Ask(this, QStringLiteral("Undo the last change?"))) return;
    const std::function<void()> show = document_->undo();
    show();
    windowStatus->showState(QStringLiteral(" Undone"));
}

}  // namespace velmora::app
