// SPDX-License-Identifier: GPL-3.0-or-later
// The Open command: it chooses the firmware file and reads it into the document, which tells
// the views to start over; the commands that need a firmware image are offered only when the
// file is one.
#include "app/open/OpenFeature.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <exception>
#include <string>

#include "app/dialogs/RememberedSettings.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/CommandDispatch.h"
#include "app/window/QtText.h"
#include "app/window/WindowStatusBar.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {

OpenFeature::OpenFeature(const WindowParts& parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      actions_(MakeActions(Feature::OpenAndIdentify, this)),
      firmwareDialog_{QStringLiteral("OpenFirmware"), QStringLiteral("Firmware|*.bin"), {}} {
    setObjectName(QStringLiteral("openFeature"));
    connect(ActionOf(actions_, "open"), &QAction::triggered, this,
            CommandOf(parts_, this, &OpenFeature::openFirmware));
    connect(ActionOf(actions_, "identify"), &QAction::triggered, this,
            CommandOf(parts_, this, &OpenFeature::identifyFirmware));
    connect(ActionOf(actions_, "saveCopy"), &QAction::triggered, this,
            CommandOf(parts_, this, &OpenFeature::saveCopy));
}

void OpenFeature::saveCopy() {
    FirmwareDocument& document = parts_.document;
    if (!document.isOpen()) return;
    const std::string& file = document.fileName();
    const QFileInfo open(FileNameText(file));
    OpenDialogState dialog{
        QStringLiteral("Save a Copy As"),
        QStringLiteral("Firmware|*.bin|Everything|*"),
        open.dir().filePath(open.completeBaseName() + QStringLiteral("-copy.") + open.suffix()),
        {}};
    if (!parts_.dialogs.ExecuteSave(&parts_.window, dialog)) return;
    const std::string copy = EngineFileName(dialog.FileName);
    // Read now: another program may have changed the file while the dialog was open, and the
    // copy is what the file holds.
    const std::vector<std::uint8_t> bytes = document.bytesOnDisk();
    WriteOutputFile(copy, bytes, file, SpecialOutput::Refused);
    openChosenFirmware(copy);
    parts_.status.showChunkLine(
        QStringLiteral("%1 bytes written to %2").arg(bytes.size()).arg(dialog.FileName));
    parts_.status.showState(QStringLiteral("Success!!"));
    parts_.status.show();
}

void OpenFeature::openFirmware() {
    // Until a file is chosen in this run, the dialog starts in the folder of the file opened
    // last, also by an earlier run.
    firmwareDialog_.InitialDir = RememberedFolderOf(RememberedFolder::Firmware);
    if (!parts_.dialogs.Execute(&parts_.window, firmwareDialog_)) return;
    openChosenFirmware(EngineFileName(firmwareDialog_.FileName));
}

void OpenFeature::openFile(const std::string& fileName) {
    RunCommand(parts_.dialogs, &parts_.window, [this, &fileName] {
        // The dialog keeps the name as it shows it; the file is opened, and kept in the
        // image, by the bytes it was given.
        firmwareDialog_.FileName = FileNameText(fileName);
        openChosenFirmware(fileName);
    });
}

void OpenFeature::handOver(const std::string& fileName) {
    handedFiles_.push_back(fileName);
    // One command takes every file handed over until it runs.
    if (handOversOpen_ && handedFiles_.size() == 1) openHandedFilesOnceNoCommandRuns();
}

void OpenFeature::openHandedFilesFromNowOn() {
    handOversOpen_ = true;
    if (!handedFiles_.empty()) openHandedFilesOnceNoCommandRuns();
}

void OpenFeature::openHandedFilesOnceNoCommandRuns() {
    WhenNoCommandRuns([this] {
        RunCommand(parts_.dialogs, &parts_.window, [this] {
            // Each file is opened as Open does; a later copy started with thirty missing
            // files gives one box naming them, not thirty boxes in a row.
            std::string failures;
            while (!handedFiles_.empty()) {
                const std::string fileName = handedFiles_.front();
                handedFiles_.erase(handedFiles_.begin());
                try {
                    firmwareDialog_.FileName = FileNameText(fileName);
                    openChosenFirmware(fileName);
                } catch (const std::exception& failure) {
                    failures += (failures.empty() ? "" : "\n") + std::string(failure.what());
                }
            }
            if (!failures.empty()) throw Error(failures);
        });
    });
}

void OpenFeature::openChosenFirmware(const std::string& fileName) {
    // A file that cannot be read, or is too large for a firmware image, changes nothing.
    // Any file is kept loaded; only a firmware image gets the commands that read one. This
    // is settled before the clean-up below, which may fail and end the command.
    parts_.document.open(fileName);  // the views start over with the file
    RememberFolder(RememberedFolder::Firmware, FileNameText(fileName));
    scratch::DeleteScratchFiles(parts_.scratch, scratch::ScratchFiles);
}

}  // namespace velmora::app
