// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table: the chunk chain of the file on disk, the rows of velmora-cli chunks,
// painted in place of the other views, and the extract commands.
#include "app/chunks/ChunkFeature.h"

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

#include "app/chunks/ChunkTable.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowStatusBar.h"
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

ChunkFeature::ChunkFeature(const WindowParts& parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      table_(new ChunkTable(&parts.window)),
      actions_(MakeActions(Feature::Chunks, this)),
      repairCrcsAction_(ActionOf(actions_, "repairCrcs")),
      endComparisonAction_(ActionOf(actions_, "endComparison")),
      payloadDialog_{
          QStringLiteral("Replace payload"), QStringLiteral("Payload|*.bin|Everything|*"), {}, {}},
      compareDialog_{
          QStringLiteral("Compare with"), QStringLiteral("Firmware|*.bin|Everything|*"), {}, {}} {
    setObjectName(QStringLiteral("chunkFeature"));
    table_->hide();
    using Command = void (ChunkFeature::*)();
    const std::pair<const char*, Command> commands[] = {
        {"chunks", &ChunkFeature::showTable},
        {"extractChunk", &ChunkFeature::extractChunk},
        {"extractPayload", &ChunkFeature::extractPayload},
        {"replacePayload", &ChunkFeature::replacePayload},
        {"repairCrcs", &ChunkFeature::repairCrcs},
        {"compare", &ChunkFeature::compareWith},
        {"endComparison", &ChunkFeature::endComparison},
    };
    for (const auto& [name, command] : commands) {
        QAction* action = ActionOf(actions_, name);
        connect(action, &QAction::triggered, this, CommandOf(parts_, this, command));
        // The table's commands are its context menu's, found beside it.
        if (CommandActionNamed(name).place == ActionPlace::ItsView) {
            action->setParent(table_);
            table_->addAction(action);
        }
    }
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(&parts_.document, &FirmwareDocument::opened, this, &ChunkFeature::fileOpened);
    connect(&parts_.document, &FirmwareDocument::changed, this, &ChunkFeature::fileChanged);
    connect(&parts_.document, &FirmwareDocument::closed, table_, &QWidget::hide);
}

bool ChunkFeature::tableShown() const {
    return parts_.views.shown() == View::ChunkTable && tableListsTheFile_;
}

void ChunkFeature::fileOpened() {
    comparedFile_.reset();  // a comparison is of the file that was open
    // The chunk table follows the open file.
    if (parts_.views.shown() == View::ChunkTable) {
        paint();
    } else {
        tableListsTheFile_ = false;
        table_->hide();
    }
}

void ChunkFeature::fileChanged(const FileChange& what, ChangeStep /*step*/) {
    // A chunk change shows in the table, its chunk selected, as it is made, undone or redone.
    if (what.part == ChangedPart::Chunks) paint(what.chunkOffset);
}

void ChunkFeature::extractChunk() {
    extractSelectedChunk(false);
}

void ChunkFeature::extractPayload() {
    extractSelectedChunk(true);
}

const firmware::ChunkEntry& ChunkFeature::chunkAsListed(
    const std::vector<firmware::ChunkEntry>& chain, const firmware::ChunkEntry& listed) {
    const auto chunk = std::ranges::find(chain, listed);
    if (chunk == chain.end()) {
        paint(listed.offset);
        throw Error(parts_.document.fileName() +
                    " was changed outside Velmora: it no longer holds " +
                    firmware::ChunkNamed(listed) + " as the table listed it; nothing was written.");
    }
    return *chunk;
}

std::optional<firmware::ChunkEntry> ChunkFeature::selectedChunkAsListed() {
    const std::optional<firmware::ChunkEntry> listed = table_->selectedChunk();
    if (!tableShown() || !listed) return std::nullopt;
    chunkAsListed(firmware::ChunkChain(parts_.document.onDisk()), *listed);
    return listed;
}

// Read from the file on disk when the name is confirmed, and written as velmora-cli chunk
// extract writes: through the all-or-nothing writer, never over the firmware file itself,
// and never into a FIFO or a device, whose open could wait for a reader for good.
void ChunkFeature::extractSelectedChunk(bool payloadOnly) {
    const std::optional<firmware::ChunkEntry> listed = selectedChunkAsListed();
    if (!listed) return;
    const std::string& file = parts_.document.fileName();
    OpenDialogState dialog{
        payloadOnly ? QStringLiteral("Extract payload") : QStringLiteral("Extract chunk"),
        QStringLiteral("Chunk|*.bin|Everything|*"),
        ProposedFileName(file, *listed, payloadOnly),
        {}};
    if (!parts_.dialogs.ExecuteSave(&parts_.window, dialog)) return;
    // Another program may have changed the file while the dialog was open.
    const firmware::Image image = parts_.document.onDisk();
    const std::vector<std::uint8_t> bytes = firmware::ChunkBytes(
        image, chunkAsListed(firmware::ChunkChain(image), *listed),
        payloadOnly ? firmware::ChunkPart::Payload : firmware::ChunkPart::Whole);
    WriteOutputFile(EngineFileName(dialog.FileName), bytes, file, SpecialOutput::Refused);
    parts_.status.showChunkLine(
        QStringLiteral("%1 bytes written to %2").arg(bytes.size()).arg(dialog.FileName));
    parts_.status.showState(QStringLiteral("Success!!"));
}

void ChunkFeature::showTable() {
    if (!parts_.document.isOpen()) return;
    paint();
}

void ChunkFeature::paint(std::optional<std::uint32_t> selected) {
    // A file that cannot be read leaves no table of what it held; the rows go before the file
    // is read again, so that a long chain is never held twice.
    tableListsTheFile_ = false;
    table_->hide();
    table_->clearRows();
    parts_.views.show(View::ChunkTable);
    // Read from the file on disk, as velmora-cli chunks and diff read it.
    const firmware::Image image = parts_.document.onDisk();
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    QString summary = ChainSummary(chain);
    std::optional<Error> comparisonFailed;
    bool compared = false;
    if (comparedFile_) {
        try {
            const firmware::Image other = firmware::ImageOfFile(*comparedFile_);
            const firmware::ImageDiff diff = firmware::DiffImages(image, other);
            const std::vector<firmware::ChunkEntry> there = firmware::ChunkChain(other);
            const ChainComparison comparison{there, diff};
            table_->showRows(chain, &comparison, selected);
            compared = true;
            summary = QStringLiteral("Against %1: %2")
                          .arg(QFileInfo(FileNameText(*comparedFile_)).fileName())
                          .arg(ToQString(firmware::DiffSummary(diff)));
        } catch (const Error& failure) {
            // The comparison ends; the table still shows the open file.
            comparedFile_.reset();
            comparisonFailed = failure;
        }
    }
    if (!compared) table_->showRows(chain, nullptr, selected);
    endComparisonAction_->setVisible(comparedFile_.has_value());
    repairCrcsAction_->setEnabled(
        std::ranges::any_of(chain, [](const firmware::ChunkEntry& e) { return !e.crcOk; }));
    tableListsTheFile_ = true;
    table_->show();
    parts_.views.showWithStatusBar(View::ChunkTable);
    parts_.status.showChunkLine(summary);
    table_->setFocus();
    if (comparisonFailed) throw *comparisonFailed;
}

}  // namespace velmora::app
