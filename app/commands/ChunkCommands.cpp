// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table of the main window: the chunk chain of the file on disk, the rows of
// velmora-cli chunks, painted in place of the other views.
#include <QAction>
#include <algorithm>
#include <vector>

#include "app/window/MainWindow.h"
#include "app/window/WindowGeometry.h"
#include "firmware/ChunkChain.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app {
namespace {

// The status bar's line under the table: how many chunks, and how many of them fail their
// CRC.
QString ChainSummary(const std::vector<firmware::ChunkEntry>& chain) {
    if (chain.empty()) return QStringLiteral("no chunk found");
    const auto bad = std::ranges::count_if(chain, [](const auto& e) { return !e.crcOk; });
    const QString chunks = chain.size() == 1 ? QStringLiteral("1 chunk")
                                             : QStringLiteral("%1 chunks").arg(chain.size());
    if (bad == 0) return chunks + QStringLiteral(", every CRC matches");
    return chunks + QStringLiteral(", %1 with a CRC that does not match").arg(bad);
}

}  // namespace

void MainWindow::showChunkTable() {
    if (image_.CurrentFirmwareFile.empty()) return;
    hideBrandPanels();
    logoPanel->hidePictures();
    logoPanel->hide();
    choosePictureAction->setVisible(false);
    withdrawSave(SaveKind::Any);
    paintChunkTable();
}

void MainWindow::paintChunkTable() {
    // A file that cannot be read leaves no table of what it held.
    chunkTable->hide();
    // Read from the file on disk, as velmora-cli chunks reads it.
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfFile(image_.CurrentFirmwareFile));
    chunkTable->showChain(chain);
    chunkTable->show();
    viewArea->setHeightOverStatusBar(kChunkViewHeight);
    windowStatus->showChunkLine(ChainSummary(chain));
    windowStatus->show();
    chunkTable->setFocus();
}

}  // namespace velmora::app
