// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk table's changes: a chunk's payload replaced and the chain's CRCs repaired, each
// written as velmora-cli chunk replace and fixcrc write it, on the history Ctrl+Z takes back.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/chunks/ChunkFeature.h"
#include "app/chunks/ChunkTable.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/QtText.h"
#include "app/window/WindowStatusBar.h"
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

void ChunkFeature::changeChunks(const NewContent& newContent, const QString& description,
                                std::uint32_t offset) {
    FileChange what;
    what.description = description;
    what.part = ChangedPart::Chunks;
    what.chunkOffset = offset;
    parts_.document.change(what, newContent);  // the table shows it
    parts_.status.showState(QStringLiteral("Success!!"));
}

// The chosen file becomes the payload of the selected chunk, with the chunk's new Length and
// CRC; refused as velmora-cli chunk replace refuses it, before the question and again under
// the lock, with nothing written, and refused as well when the file no longer holds the
// chunk the row listed.
void ChunkFeature::replacePayload() {
    const std::optional<firmware::ChunkEntry> listed = selectedChunkAsListed();
    if (!listed) return;
    // Until a payload is chosen, the dialog starts beside the open file.
    payloadDialog_.InitialDir = FolderOf(parts_.document.fileName());
    if (!parts_.dialogs.Execute(&parts_.window, payloadDialog_)) return;
    const std::vector<std::uint8_t> payload =
        firmware::ReadNewPayload(EngineFileName(payloadDialog_.FileName));
    // A payload the chunk cannot take is refused before the question, as the write would
    // refuse it, in the file as it is now, which another program may have changed while the
    // payload was chosen.
    const firmware::Image now = parts_.document.onDisk();
    const std::vector<firmware::ChunkEntry> chainNow = firmware::ChunkChain(now);
    firmware::ImageWithChunkPayload(now, chainNow, chunkAsListed(chainNow, *listed), payload);
    if (parts_.dialogs.Confirm(&parts_.window, QStringLiteral("Do You Want To Change?")) !=
        Dialogs::Answer::Yes) {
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
// what the box listed, or nothing. A chunk whose CRC fails with the bytes of the kept
// original, the dump as it was read, is likely a bad read: the box says so and leaves it
// unticked, unrepaired unless the user ticks it. Without a kept original the box says once
// that a failing CRC can mean a damaged read.
void ChunkFeature::repairCrcs() {
    if (!tableShown()) return;
    const firmware::Image image = parts_.document.onDisk();
    const firmware::RepairedCrcs found = firmware::RepairCrcs(image);
    if (found.repairs.empty()) {
        paint(table_->selectedOffset());
        QString text = QStringLiteral("No CRC to repair.");
        for (const firmware::ChunkEntry& entry : found.pastTheEnd) {
            text += QStringLiteral("\n\n") + ToQString(firmware::PastTheEndLine(entry));
        }
        parts_.dialogs.ShowMessage(&parts_.window, text);
        return;
    }
    const std::optional<firmware::Image> original = FirmwareDocument::keptOriginal(image);
    const std::vector<firmware::ChunkEntry> suspects =
        original ? firmware::FailingAsRead(image, *original) : std::vector<firmware::ChunkEntry>{};
    std::vector<std::uint32_t> leftAlone;
    if (suspects.empty()) {
        QString question = RepairQuestion(found);
        if (!original)
            question +=
                QStringLiteral("\n\nBeware: ") + ToQString(firmware::kRepairMayHideBadRead) + '.';
        if (!parts_.dialogs.Ask(&parts_.window, question)) return;
    } else {
        QString question = QStringLiteral("Repair the ticked CRCs?");
        for (const firmware::ChunkEntry& entry : suspects) {
            question += QStringLiteral("\n\n") + ToQString(firmware::SuspectReadLine(entry));
        }
        std::vector<TickedLine> lines;
        for (const firmware::CrcRepair& repair : found.repairs) {
            const bool suspect = std::ranges::any_of(
                suspects, [&](const firmware::ChunkEntry& e) { return e.offset == repair.offset; });
            lines.push_back({ToQString(firmware::RepairLine(repair)), !suspect});
        }
        if (!parts_.dialogs.AskWithTicks(&parts_.window, question, lines)) return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].ticked) leftAlone.push_back(found.repairs[i].offset);
        }
    }
    // What the box lets be written, of the file as the box listed it.
    const firmware::RepairedCrcs chosen = firmware::RepairCrcs(image, leftAlone);
    if (chosen.repairs.empty()) return;
    const std::string& file = parts_.document.fileName();
    const QString description = chosen.repairs.size() == 1
                                    ? QStringLiteral("1 CRC repaired")
                                    : QStringLiteral("%1 CRCs repaired").arg(chosen.repairs.size());
    changeChunks(
        [&](const firmware::Image& held) {
            firmware::RepairedCrcs repaired = firmware::RepairCrcs(held, leftAlone);
            if (repaired.repairs != chosen.repairs) {
                throw Error(file +
                            " was changed outside Velmora since the repairs were listed; "
                            "nothing was written.");
            }
            return std::move(repaired.bytes);
        },
        description, table_->selectedOffset().value_or(0));
}

}  // namespace velmora::app
