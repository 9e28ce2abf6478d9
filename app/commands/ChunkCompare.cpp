// SPDX-License-Identifier: GPL-3.0-or-later
// Compare with… (Ctrl+D): the chunk table marks what another image has the same, changed, or
// alone, as velmora-cli diff tells it; Esc or Compare again ends the comparison.

#include "app/window/MainWindow.h"
#include "app/window/QtText.h"

namespace velmora::app {

void MainWindow::compareWith() {
    if (chunkTable->isHidden()) return;
    if (comparedFile_) return endComparison();
    // Until an image is chosen, the dialog starts beside the open file.
    compareDialog.InitialDir = FolderOf(image_.CurrentFirmwareFile);
    if (!dialogs_.Execute(this, compareDialog)) return;
    comparedFile_ = EngineFileName(compareDialog.FileName);
    paintChunkTable(chunkTable->selectedOffset());
}

void MainWindow::endComparison() {
    if (chunkTable->isHidden() || !comparedFile_) return;
    comparedFile_.reset();
    paintChunkTable(chunkTable->selectedOffset());
}

}  // namespace velmora::app
