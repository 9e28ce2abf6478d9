// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/originals/OriginalsFeature.h"

#include <QAction>
#include <QStringList>
#include <string>
#include <vector>

#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/WindowStatusBar.h"
#include "firmware/ImageBuffer.h"
#include "flashcheck/FlashCheck.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::app {

OriginalsFeature::OriginalsFeature(const WindowParts& parts,
                                   std::function<decoder::Mpeg2Decoder&()> decoder, QObject* parent)
    : QObject(parent),
      parts_(parts),
      decoder_(std::move(decoder)),
      actions_(MakeActions(Feature::Originals, this)),
      originalDialog_{QStringLiteral("The original dump"),
                      QStringLiteral("Firmware|*.bin|Everything|*"),
                      {},
                      {}} {
    setObjectName(QStringLiteral("originalsFeature"));
    connect(ActionOf(actions_, "checkBeforeFlashing"), &QAction::triggered, this,
            CommandOf(parts_, this, &OriginalsFeature::checkBeforeFlashing));
}

std::optional<firmware::Image> OriginalsFeature::originalDump() {
    // Until one is chosen, the dialog starts beside the open file.
    if (originalDialog_.FileName.isEmpty()) {
        originalDialog_.InitialDir = FolderOf(parts_.document.fileName());
    }
    if (!parts_.dialogs.Execute(&parts_.window, originalDialog_)) return std::nullopt;
    return firmware::ImageOfFile(EngineFileName(originalDialog_.FileName));
}

// The open file as it is on disk, checked against its original: the summary, then one line
// per check, passed or failed and why.
void OriginalsFeature::checkBeforeFlashing() {
    if (!parts_.document.isOpen()) return;
    const std::optional<firmware::Image> original = originalDump();
    if (!original) return;
    const std::vector<flashcheck::FlashCheck> checks = flashcheck::CheckBeforeFlashing(
        parts_.document.onDisk(), *original, decoder_(), payloads::EmbeddedResources());
    QStringList lines{ToQString(flashcheck::FlashCheckSummary(checks)), QString()};
    for (const flashcheck::FlashCheck& check : checks) {
        lines << BytesAsText(flashcheck::FlashCheckLine(check));
    }
    parts_.dialogs.ShowInformation(&parts_.window, lines.join(QLatin1Char('\n')));
    parts_.status.showState(
        ToQString(flashcheck::ReadyToFlash(checks) ? "Ready to flash" : "Not ready to flash"));
}

}  // namespace velmora::app
