// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table of the main window: the chunk chain of the file on disk, the rows of
// velmora-cli chunks, painted in place of the other views, and the extract commands.
#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowGeometry.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageDiff.h"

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

// The file name proposed for an extracted chunk: its name where that is a plain file name
// (other bytes become '_'), else its offset; beside the firmware file.
QString ProposedFileName(const std::string& firmwareFile, const firmware::ChunkEntry& chunk,
                         bool payloadOnly) {
    std::string name;
    for (const char c : chunk.header.Name) {
        if (c == 0) break;
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ||
                           c == '_' || (c == '.' && !name.empty());
        name += plain && static_cast<unsigned char>(c) < 0x80 ? c : '_';
    }
    if (name.empty()) name = "chunk-" + firmware::OffsetHex(chunk.offset);
    name += payloadOnly ? "-payload.bin" : ".bin";
    return QFileInfo(FileNameText(firmwareFile))
        .dir()
        .filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

void MainWindow::extractChunk() {
    extractSelectedChunk(false);
}

void MainWindow::extractPayload() {
    extractSelectedChunk(true);
}

const firmware::ChunkEntry& MainWindow::selectedChunk(
    const std::vector<firmware::ChunkEntry>& chain) {
    const std::uint32_t offset = chunkTable->selectedOffset().value();
    const auto chunk = std::ranges::find(chain, offset, &firmware::ChunkEntry::offset);
    if (chunk == chain.end()) {
        paintChunkTable();
        throw Error("The chunk at " + firmware::OffsetHex(offset) +
                    " is no longer in the file: another program changed it. The table shows "
                    "the file as it is now.");
    }
    return *chunk;
}

// Read from the file on disk and written as velmora-cli chunk extract writes: through the
// all-or-nothing writer, never over the firmware file itself.
void MainWindow::extractSelectedChunk(bool payloadOnly) {
    if (chunkTable->isHidden() || !chunkTable->selectedOffset()) return;
    const firmware::Image image = firmware::ImageOfFile(image_.CurrentFirmwareFile);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const firmware::ChunkEntry& chunk = selectedChunk(chain);
    OpenDialogState dialog{
        payloadOnly ? QStringLiteral("Extract payload") : QStringLiteral("Extract chunk"),
        QStringLiteral("Chunk|*.bin|Everything|*"),
        ProposedFileName(image_.CurrentFirmwareFile, chunk, payloadOnly),
        {}};
    if (!dialogs_.ExecuteSave(this, dialog)) return;
    const std::vector<std::uint8_t> bytes = firmware::ChunkBytes(
        image, chunk, payloadOnly ? firmware::ChunkPart::Payload : firmware::ChunkPart::Whole);
    WriteOutputFile(QFile::encodeName(dialog.FileName).toStdString(), bytes,
                    image_.CurrentFirmwareFile);
    windowStatus->showChunkLine(
        QStringLiteral("%1 bytes written to %2").arg(bytes.size()).arg(dialog.FileName));
    windowStatus->showState(QStringLiteral("Success!!"));
}

void MainWindow::showChunkTable() {
    if (image_.CurrentFirmwareFile.empty()) return;
    hideViews();
    choosePictureAction->setVisible(false);
    withdrawSave(SaveKind::Any);
    paintChunkTable();
}

void MainWindow::paintChunkTable(std::optional<std::uint32_t> selected) {
    // A file that cannot be read leaves no table of what it held.
    chunkTable->hide();
    // Read from the file on disk, as velmora-cli chunks and diff read it.
    const firmware::Image image = firmware::ImageOfFile(image_.CurrentFirmwareFile);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    QString summary = ChainSummary(chain);
    std::optional<Error> comparisonFailed;
    if (comparedFile_) {
        try {
            const firmware::Image other = firmware::ImageOfFile(*comparedFile_);
            const firmware::ImageDiff diff = firmware::DiffImages(image, other);
            chunkTable->showComparison(chain, firmware::ChunkChain(other), diff, selected);
            summary = QStringLiteral("Against %1: %2")
                          .arg(QFileInfo(FileNameText(*comparedFile_)).fileName())
                          .arg(ToQString(firmware::DiffSummary(diff)));
        } catch (const Error& failure) {
            // The comparison ends; the table still shows the open file.
            comparedFile_.reset();
            comparisonFailed = failure;
        }
    }
    if (!comparedFile_) chunkTable->showChain(chain, selected);
    endComparisonAction->setVisible(comparedFile_.has_value());
    repairCrcsAction->setEnabled(
        std::ranges::any_of(chain, [](const firmware::ChunkEntry& e) { return !e.crcOk; }));
    chunkTable->show();
    viewArea->setHeightOverStatusBar(kChunkViewHeight);
    windowStatus->showChunkLine(summary);
    windowStatus->show();
    chunkTable->setFocus();
    if (comparisonFailed) throw *comparisonFailed;
}

}  // namespace velmora::app
