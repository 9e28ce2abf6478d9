// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table of the main window: the chunk chain of the file on disk, the rows of
// velmora-cli chunks, painted in place of the other views, and the extract commands.
#include <QAction>
#include <QByteArray>
#include <QDir>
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
#include "firmware/ChainFields.h"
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

const firmware::ChunkEntry& MainWindow::chunkAsListed(
    const std::vector<firmware::ChunkEntry>& chain, const firmware::ChunkEntry& listed) {
    const auto chunk = std::ranges::find(chain, listed);
    if (chunk == chain.end()) {
        paintChunkTable(listed.offset);
        throw Error(image_.CurrentFirmwareFile +
                    " was changed outside Velmora: it no longer holds " +
                    firmware::ChunkNamed(listed) + " as the table listed it; nothing was written.");
    }
    return *chunk;
}

std::optional<firmware::ChunkEntry> MainWindow::selectedChunkAsListed() {
    const std::optional<firmware::ChunkEntry> listed = chunkTable->selectedChunk();
    if (chunkTable->isHidden() || !listed) return std::nullopt;
    chunkAsListed(firmware::ChunkChain(firmware::ImageOfFile(image_.CurrentFirmwareFile)), *listed);
    return listed;
}

// Read from the file on disk when the name is confirmed, and written as velmora-cli chunk
// extract writes: through the all-or-nothing writer, never over the firmware file itself,
// and never into a FIFO or a device, whose open could wait for a reader for good.
void MainWindow::extractSelectedChunk(bool payloadOnly) {
    const std::optional<firmware::ChunkEntry> listed = selectedChunkAsListed();
    if (!listed) return;
    const std::string& file = image_.CurrentFirmwareFile;
    OpenDialogState dialog{
        payloadOnly ? QStringLiteral("Extract payload") : QStringLiteral("Extract chunk"),
        QStringLiteral("Chunk|*.bin|Everything|*"),
        ProposedFileName(file, *listed, payloadOnly),
        {}};
    if (!dialogs_.ExecuteSave(this, dialog)) return;
    // Another program may have changed the file while the dialog was open.
    const firmware::Image image = firmware::ImageOfFile(file);
    const std::vector<std::uint8_t> bytes = firmware::ChunkBytes(
        image, chunkAsListed(firmware::ChunkChain(image), *listed),
        payloadOnly ? firmware::ChunkPart::Payload : firmware::ChunkPart::Whole);
    WriteOutputFile(EngineFileName(dialog.FileName), bytes, file, SpecialOutput::Refused);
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
    // A file that cannot be read leaves no table of what it held; the rows go before the file
    // is read again, so that a long chain is never held twice.
    chunkTable->hide();
    chunkTable->clearRows();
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
