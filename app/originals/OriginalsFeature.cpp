// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/originals/OriginalsFeature.h"

#include <QAction>
#include <QStringList>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/WindowStatusBar.h"
#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "firmware/ImageBuffer.h"
#include "flashcheck/FlashCheck.h"
#include "originals/OriginalStore.h"
#include "originals/StoreIndex.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::app {

// Ties two commands to the open document and the store of originals: one checks the file on disk
// against its original dump, the other writes the kept original back as a document change. The
// document's opened and changed signals decide whether the second is offered, judging by the image
// in memory. Both commands read the file from disk again when run, so each looks up the original
// anew instead of relying on the action's state.
OriginalsFeature::OriginalsFeature(const WindowParts& parts,
                                   std::function<decoder::Mpeg2Decoder&()> decoder, QObject* parent)
    : QObject(parent),
      parts_(parts),
      decoder_(std::move(decoder)),
      actions_(MakeActions(Feature::Originals, this)),
      revertAction_(ActionOf(actions_, "revertToOriginal")),
      originalDialog_{QStringLiteral("The original dump"),
                      QStringLiteral("Firmware|*.bin|Everything|*"),
                      {},
                      {}} {
    setObjectName(QStringLiteral("originalsFeature"));
    connect(ActionOf(actions_, "checkBeforeFlashing"), &QAction::triggered, this,
            CommandOf(parts_, this, &OriginalsFeature::checkBeforeFlashing));
    connect(revertAction_, &QAction::triggered, this,
            CommandOf(parts_, this, &OriginalsFeature::revertToOriginal));
    // Connecting replays no earlier signal, so the action stays disabled until the document next
    // reports a file opened or changed.
    revertAction_->setEnabled(false);
    connect(&parts_.document, &FirmwareDocument::opened, this, &OriginalsFeature::offerRevert);
    connect(&parts_.document, &FirmwareDocument::changed, this, &OriginalsFeature::offerRevert);
}

// A known original is not enough: the action is enabled only if its bytes differ from the image's,
// so a file that already equals its original offers no revert.
void OriginalsFeature::offerRevert() {
    // As the file was just read or written: its image in memory, no read of the file again.
    const firmware::Image& now = parts_.document.image();
    const std::optional<firmware::Image> original = FirmwareDocument::keptOriginal(now);
    // Only the first ImageLength bytes of each buffer count. Ranges of different lengths compare
    // unequal, so an original of another size also enables the action.
    revertAction_->setEnabled(
        original &&
        !std::ranges::equal(std::span(original->ImageBuffer).first(original->ImageLength),
                            std::span(now.ImageBuffer).first(now.ImageLength)));
}

// Asks, then writes the original back as one change of the history, which Ctrl+Z takes back;
// refused, nothing written, when another program has changed the file since it was read.
void OriginalsFeature::revertToOriginal() {
    FirmwareDocument& document = parts_.document;
    if (!document.isOpen()) return;
    // These bytes serve three times: to find the original, to see whether it is already in place,
    // and to detect a change made while the question is open.
    const std::vector<std::uint8_t> read = document.bytesOnDisk();
    const std::optional<originals::Original> original =
        originals::OriginalStore::OfUser().OriginalOf(read);
    // The action was enabled from the image in memory; the disk may hold other content by now, so
    // the lookup can still fail.
    if (!original) {
        throw Error("The store of originals does not know the content of " + document.fileName() +
                    "; nothing was written.");
    }
    const QString question =
        QStringLiteral(
            "Write the original of %1 back, as it was kept on %2 UTC?\n\nEvery change "
            "since is gone from the file; Ctrl+Z takes this back.")
            .arg(FileNameText(FileNameOf(document.fileName())),
                 ToQString(originals::TimeText(original->kept.time)));
    // Tested before asking, so a file that already equals its original gets neither a question nor
    // an entry in the history.
    if (original->bytes == read) {
        parts_.dialogs.ShowMessage(&parts_.window, FileNameText(document.fileName()) +
                                                       QStringLiteral(" holds its original."));
        return;
    }
    if (!parts_.dialogs.Ask(&parts_.window, question)) return;
    const std::string& file = document.fileName();
    FileChange what;
    what.description = QStringLiteral("original written back");
    what.part = ChangedPart::Chunks;
    // The image handed in is compared with the bytes the question was about. A different length or
    // a single differing byte throws before the original's bytes are returned.
    document.change(what, [&](const firmware::Image& held) {
        if (!std::ranges::equal(std::span(held.ImageBuffer).first(held.ImageLength), read)) {
            throw Error(file +
                        " was changed outside Velmora since it was read; nothing was "
                        "written.");
        }
        return original->bytes;
    });
    parts_.status.showState(QStringLiteral("Success!!"));
}

// A kept original is used without a dialog; an empty result means the user cancelled.
std::optional<firmware::Image> OriginalsFeature::originalDump(const firmware::Image& now) {
    if (std::optional<firmware::Image> kept = FirmwareDocument::keptOriginal(now)) return kept;
    // Until one is chosen, the dialog starts beside the open file.
    if (originalDialog_.FileName.isEmpty()) {
        // Set again on each call while no name is chosen, so the folder follows the file that is
        // open now.
        originalDialog_.InitialDir = FolderOf(parts_.document.fileName());
    }
    if (!parts_.dialogs.Execute(&parts_.window, originalDialog_)) return std::nullopt;
    return firmware::ImageOfFile(EngineFileName(originalDialog_.FileName));
}

// The open file as it is on disk, checked against its original: the summary, then one line
// per check, passed or failed and why.
void OriginalsFeature::checkBeforeFlashing() {
    if (!parts_.document.isOpen()) return;
    // Read once, so the search for the original and the checks judge the same bytes.
    const firmware::Image now = parts_.document.onDisk();
    const std::optional<firmware::Image> original = originalDump(now);
    if (!original) return;
    // The decoder is fetched only once an original is at hand. If decoder_ throws, neither the box
    // nor the status text appears.
    const std::vector<flashcheck::FlashCheck> checks =
        flashcheck::CheckBeforeFlashing(now, *original, decoder_(), payloads::EmbeddedResources());
    // The empty string leaves a blank line below the summary: three checks make five entries.
    QStringList lines{ToQString(flashcheck::FlashCheckSummary(checks)), QString()};
    for (const flashcheck::FlashCheck& check : checks) {
        lines << BytesAsText(flashcheck::FlashCheckLine(check));
    }
    parts_.dialogs.ShowInformation(&parts_.window, lines.join(QLatin1Char('\n')));
    parts_.status.showState(
        ToQString(flashcheck::ReadyToFlash(checks) ? "Ready to flash" : "Not ready to flash"));
}

}  // namespace velmora::app
