// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table's changes: a chunk's payload replaced and the chain's CRCs repaired, each
// written as velmora-cli chunk replace and fixcrc write it, on the history Ctrl+Z takes back.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app {
namespace {

// The repairs a box lists; a file damaged all over is told in a box that still fits the
// screen.
constexpr std::size_t kListedRepairs = 16;

QString RepairQuestion(const firmware::RepairedCrcs& found) {
    QString text = QStringLiteral("Repair the CRC of %1?\n")
                       .arg(found.repairs.size() == 1
                                ? QStringLiteral("this chunk")
                                : QStringLiteral("these %1 chunks").arg(found.repairs.size()));
    for (std::size_t i = 0; i < found.repairs.size() && i < kListedRepairs; ++i) {
        text += '\n' + ToQString(firmware::RepairLine(found.repairs[i]));
    }
    if (found.repairs.size() > kListedRepairs) {
        text += QStringLiteral("\n\u2026 and %1 more").arg(found.repairs.size() - kListedRepairs);
    }
    for (const firmware::ChunkEntry& entry : found.pastTheEnd) {
        text += QStringLiteral("\n\nNot repaired: ") + ToQString(firmware::PastTheEndLine(entry));
    }
    return text;
}

}  // namespace

void MainWindow::changeChunks(
    const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
    const QString& description, std::uint32_t offset) {
    const auto show = [this, offset] { paintChunkTable(offset); };
    document_->change(description, newContent, show);
    show();
    windowStatus->showState(QStringLiteral("Success!!"));
}

// The chosen file becomes the payload of the selected chunk, with the chunk's new Length and
// CRC; refused as velmora-cli chunk replace refuses it, before the question and again under
// the lock, with nothing written, and refused as well when the file no longer holds the
// chunk the row listed.
void MainWindow::replacePayload() {
    const std::optional<firmware::ChunkEntry> listed = selectedChunkAsListed();
    if (!listed) return;
    const std::string& file = image_.CurrentFirmwareFile;
    // Until a payload is chosen, the dialog starts beside the open file.
    payloadDialog.InitialDir = FolderOf(file);
    if (!dialogs_.Execute(this, payloadDialog)) return;
    const std::vector<std::uint8_t> payload =
        firmware::ReadNewPayload(EngineFileName(payloadDialog.FileName));
    // A payload the chunk cannot take is refused before the question, as the write would
    // refuse it, in the file as it is now, which another program may have changed while the
    // payload was chosen.
    const firmware::Image now = firmware::ImageOfFile(file);
    const std::vector<firmware::ChunkEntry> chainNow = firmware::ChunkChain(now);
    firmware::ImageWithChunkPayload(now, chainNow, chunkAsListed(chainNow, *listed), payload);
    if (dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?")) != Dialogs::Answer::Yes) {
        return;
    }
    changeChunks(
        [&](const firmware::Image& held) {
            // The chunk as the file holds it now, which another program may have changed
            // while the payload was chosen: the history names the chunk the row listed,
            // the only one written.
            const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(held);
            return firmware::ImageWithChunkPayload(held, chain, chunkAsListed(chain, *listed),
                                                   payload);
        },
        QStringLiteral("payload of %1 replaced").arg(ToQString(PrintableText(listed->header.Name))),
        listed->offset);
}

// Every wrong CRC repaired, after a box that lists them (Yes the default); what is written is
// what the box listed, or nothing.
void MainWindow::repairCrcs() {
    if (chunkTable->isHidden()) return;
    const firmware::RepairedCrcs found =
        firmware::RepairCrcs(firmware::ImageOfFile(image_.CurrentFirmwareFile));
    if (found.repairs.empty()) {
        paintChunkTable(chunkTable->selectedOffset());
        QString text = QStringLiteral("No CRC to repair.");
        for (const firmware::ChunkEntry& entry : found.pastTheEnd) {
            text += QStringLiteral("\n\n") + ToQString(firmware::PastTheEndLine(entry));
        }
        dialogs_.ShowMessage(this, text);
        return;
    }
    if (!dialogs_.Ask(this, RepairQuestion(found))) return;
    const std::string& file = image_.CurrentFirmwareFile;
    const QString description = found.repairs.size() == 1
                                    ? QStringLiteral("1 CRC repaired")
                                    : QStringLiteral("%1 CRCs repaired").arg(found.repairs.size());
    changeChunks(
        [&](const firmware::Image& held) {
            firmware::RepairedCrcs repaired = firmware::RepairCrcs(held);
            if (repaired.repairs != found.repairs) {
                throw Error(file +
                            " was changed outside Velmora since the repairs were listed; "
                            "nothing was written.");
            }
            return std::move(repaired.bytes);
        },
        description, chunkTable->selectedOffset().value_or(0));
}

}  // namespace velmora::app
