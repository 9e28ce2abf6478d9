// SPDX-License-Identifier: GPL-3.0-or-later
// The Open command of the main window: it chooses the firmware file, reads it into the
// image, resets the window and offers the commands that need a firmware image only when
// the file is one.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <exception>
#include <string>

#include "app/dialogs/RememberedSettings.h"
#include "app/testing/TestLog.h"
#include "app/window/CommandDispatch.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {
namespace {

// The first local file among the dropped items, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

// A picture the logo save takes, by the names the picture dialog offers.
bool IsPictureFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

}  // namespace

void MainWindow::openFirmware() {
    // Until a file is chosen in this run, the dialog starts in the folder of the file opened
    // last, also by an earlier run.
    firmwareDialog.InitialDir = RememberedFolderOf(RememberedFolder::Firmware);
    if (!dialogs_.Execute(this, firmwareDialog)) return;
    openChosenFirmware(EngineFileName(firmwareDialog.FileName));
}

void MainWindow::openFile(const std::string& fileName) {
    RunCommand(dialogs_, this, [this, &fileName] {
        // The dialog keeps the name as it shows it; the file is opened, and kept in the
        // image, by the bytes it was given.
        firmwareDialog.FileName = FileNameText(fileName);
        openChosenFirmware(fileName);
    });
}

void MainWindow::handOver(const std::string& fileName) {
    handedFiles_.push_back(fileName);
    // One command takes every file handed over until it runs.
    if (handOversOpen_ && handedFiles_.size() == 1) openHandedFilesOnceNoCommandRuns();
}

void MainWindow::openHandedFilesFromNowOn() {
    handOversOpen_ = true;
    if (!handedFiles_.empty()) openHandedFilesOnceNoCommandRuns();
}

void MainWindow::openHandedFilesOnceNoCommandRuns() {
    WhenNoCommandRuns([this] {
        RunCommand(dialogs_, this, [this] {
            // Each file is opened as Open does; a later copy started with thirty missing
            // files gives one box naming them, not thirty boxes in a row.
            std::string failures;
            while (!handedFiles_.empty()) {
                const std::string fileName = handedFiles_.front();
                handedFiles_.erase(handedFiles_.begin());
                try {
                    firmwareDialog.FileName = FileNameText(fileName);
                    openChosenFirmware(fileName);
                } catch (const std::exception& failure) {
                    failures += (failures.empty() ? "" : "\n") + std::string(failure.what());
                }
            }
            if (!failures.empty()) throw Error(failures);
        });
    });
}

void MainWindow::openChosenFirmware(const std::string& fileName) {
    // A file that cannot be read, or is too large for a firmware image, changes nothing.
    // Any file is kept loaded; only a firmware image gets the commands that read one. This
    // is settled before the clean-up below, which may fail and end the command.
    document_->open(fileName);
    const bool chunkTableShown = !chunkTable->isHidden();
    comparedFile_.reset();  // a comparison is of the file that was open
    RememberFolder(RememberedFolder::Firmware, FileNameText(fileName));
    // The window writes into this file in place: its title names it.
    setWindowTitle(FileNameText(FileNameOf(fileName)) + QStringLiteral(" \u2014 Velmora"));
    resetWindow();
    scratch::DeleteScratchFiles(scratch_, scratch::ScratchFiles);
    // The chunk table follows the open file.
    if (chunkTableShown) paintChunkTable();
    AppendToTestLog(QStringLiteral("opened: ") + FileNameText(fileName));
}

void MainWindow::enableImageCommands(bool firmwareImage) {
    for (QAction* action : {identifyAction, logoAction, guiAction}) {
        action->setEnabled(firmwareImage);
    }
}

void MainWindow::resetWindow() {
    hideContent();
    // The next file starts without chosen pictures, and its logo view with the boot logo.
    logoPanel->startOver();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// A picture dropped while the logo view offers the jpg button is chosen as that button
// chooses it; any other file is opened as a firmware file.
void MainWindow::dropEvent(QDropEvent* event) {
    const QString fileName = DroppedFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    if (IsPictureFile(fileName) && logoPanel->isVisible() && choosePictureAction->isVisible()) {
        RunCommand(dialogs_, this, [this, &fileName] { choosePictureFile(fileName); });
        return;
    }
    openFile(EngineFileName(fileName));
}

}  // namespace velmora::app
