// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QLabel>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs/AboutDialog.h"
#include "app/window/HideControls.h"
#include "app/window/LogoPictureBox.h"
#include "app/window/Unit1.h"
#include "app/window/WindowContent.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {
namespace {

constexpr int kContentWidth = 433;
constexpr QRect kBrandPanel{0, 48, kContentWidth, 185};
constexpr int kBevelWidth = 409;
constexpr QRect kLogoFrame{7, 48, 418, 241};

}  // namespace

void TForm1::FormCreate() {
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    HideControls({Panel1, Panel7});
    ForceLayout();
    HideControls({Image2, Image3, Image4, Image9, Image10, Image11, Image12, Image13, Image14,
                  Image15, Image16});

    // An error here ends the start-up: the window opens without the about box and without
    // a decoder, and the logo view says so when it is asked for a logo.
    decoder::UnpackDecoderLibrary(scratch_, payloads::EmbeddedResources());
    if (const std::optional<std::string> notice = scratch::TakeScratchNotice()) {
        dialogs_.ShowMessage(this, QString::fromUtf8(notice->c_str()));
    }
    ShowAboutBox();
    // A signal during the start-up's dialogs has ended the program and deleted the library.
    if (closing_) return;
    // By its full path in the private scratch directory, never through a library search.
    Decoder = std::make_unique<decoder::Mpeg2Decoder>(scratch_.Dir());
}

void TForm1::ForceLayout() {
    for (QWidget* control : std::initializer_list<QWidget*>{StatusBar1, CoolBar1}) {
        control->resize(kContentWidth, control->height());
    }
    Panel1->setGeometry(kBrandPanel);
    Panel7->setGeometry(kBrandPanel);
    for (QFrame* bevel : {Bevel3, Bevel2}) bevel->resize(kBevelWidth, bevel->height());
    Bevel5->setGeometry(kLogoFrame);
    for (QLabel* picture : {Image14, Image15, Image16}) picture->setGeometry(kLogoPictureBox);
}

void TForm1::FormClose() {
    DeleteFilesOnClose();
    for (const ContentControl control : kContentControls) control(*this)->hide();
    ShowAboutBox();
}

void TForm1::DeleteFilesOnClose() {
    scratch::DeleteScratchFiles(scratch_, scratch::ScratchFiles);
    // On this system a loaded library can be deleted: its mapping lives on until the
    // decoder lets go of it in FormDestroy.
    constexpr std::array<std::string_view, 1> kDecoderLibrary{
        decoder::Mpeg2Decoder::kLibraryFileName};
    scratch::DeleteScratchFiles(scratch_, kDecoderLibrary);
    scratch::RemoveStandInScratchDir();
}

void TForm1::CloseQuietly() {
    closing_ = true;
    // A refused scratch directory cannot keep the program from ending; nobody is left to
    // read an error box.
    try {
        DeleteFilesOnClose();
    } catch (const std::exception&) {
    }
    hide();
}

void TForm1::FormDestroy() {
    Decoder.reset();
}

void TForm1::ShowAboutBox() {
    // A program that ends on a signal shows no dialog.
    if (closing_) return;
    AboutDialog about(this);
    dialogs_.ShowModal(about);
}

}  // namespace velmora::app
