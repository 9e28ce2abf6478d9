// SPDX-License-Identifier: GPL-3.0-or-later
// Compare with… (Ctrl+D): the chunk table marks what another image has the same, changed, or
// alone, as velmora-cli diff tells it; Esc or Compare again ends the comparison.

#include "app/chunks/ChunkFeature.h"
#include "app/chunks/ChunkTable.h"
#include "app/dialogs/Dialogs.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/QtText.h"

namespace velmora::app {

void ChunkFeature::compareWith() {
    if (!tableShown()) return;
    if (comparedFile_) return endComparison();
    // Until an image is chosen, the dialog starts beside the open file.
    compareDialog_.InitialDir = FolderOf(parts_.document.fileName());
    if (!parts_.dialogs.Execute(&parts_.window, compareDialog_)) return;
    comparedFile_ = EngineFileName(compareDialog_.FileName);
    paint(table_->selectedOffset());
}

void ChunkFeature::endComparison() {
    if (!tableShown() || !comparedFile_) return;
    comparedFile_.reset();
    paint(table_->selectedOffset());
}

}  // namespace velmora::app
