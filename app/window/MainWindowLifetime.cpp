// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs/AboutDialog.h"
#include "app/document/FirmwareDocument.h"
#include "app/logo/LogoFeature.h"
#include "app/open/OpenFeature.h"
#include "app/window/MainWindow.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowStatusBar.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {

void MainWindow::startUp() {
    status_->showState(QStringLiteral("Progress"));

    // An error here ends the start-up: the window opens without the about box and without
    // a decoder, and the logo view says so when it is asked for a logo.
    decoder::UnpackDecoderLibrary(scratch_, payloads::EmbeddedResources());
    if (const std::optional<std::string> notice = scratch::TakeScratchNotice()) {
        dialogs_.ShowMessage(this, QString::fromUtf8(notice->c_str()));
    }
    showAboutBox();
    // A signal during the start-up's dialogs has ended the program and deleted the library.
    if (closing_) return;
    // By its full path in the private scratch directory, never through a library search.
    logo_->setDecoder(std::make_unique<decoder::Mpeg2Decoder>(scratch_.Dir()));
}

void MainWindow::closeDown() {
    deleteFilesOnClose();
    // The window is the toolbar again behind the about box.
    document_->close();
    status_->hide();
    views_->show(View::None);
    showAboutBox();
}

void MainWindow::deleteFilesOnClose() {
    scratch::DeleteScratchFiles(scratch_, scratch::ScratchFiles);
    // On this system a loaded library can be deleted: its mapping lives on until the
    // decoder lets go of it.
    constexpr std::array<std::string_view, 1> kDecoderLibrary{
        decoder::Mpeg2Decoder::kLibraryFileName};
    scratch::DeleteScratchFiles(scratch_, kDecoderLibrary);
    scratch::RemoveStandInScratchDir();
}

void MainWindow::closeQuietly() {
    closing_ = true;
    open_->stopBoxes();
    // A refused scratch directory cannot keep the program from ending; nobody is left to
    // read an error box.
    try {
        deleteFilesOnClose();
    } catch (const std::exception&) {
    }
    hide();
}

void MainWindow::showAboutBox() {
    // A program that ends on a signal shows no dialog.
    if (closing_) return;
    AboutDialog about(this);
    dialogs_.ShowModal(about);
}

}  // namespace velmora::app
