// SPDX-License-Identifier: GPL-3.0-or-later
// The logo replacement command of the main window: the chosen picture encoded into a still
// and written into the logo's chunk. The save route of one logo:
//
//   save -> insertLogo
//     "Do You Want To Change?"   the logo view shown twice, so it ends on this logo
//     logo::EncodeStill          the same encoding as velmora-cli's logo replace: the
//                                toolchain unpacked, the picture (JPEG or PNG) stretched to
//                                720 x 576, the encoder run, its scratch files deleted, the
//                                still judged: exit status, size ("Wrong Size Image!!"), one
//                                whole picture; with "Sharpest logo that fits" on,
//                                EncodeFittedStill, as logo replace --fit encodes; beside the
//                                window's event loop, a closing signal ends it unwritten
//     logo::ImageWithLogoInserted  Length and CRC set, written all-or-nothing (undoable)
//     showLogo                   the new logo shown, " Success!!"
#include <QFile>
#include <QLabel>
#include <optional>
#include <string>
#include <utility>

#include "app/window/BesideTheWindow.h"
#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/SignalClose.h"
#include "common/FileReplace.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::app {

// The chosen picture replaces the logo: confirmed, the logo view shown twice (it ends on
// this logo), the picture encoded, then written with the chunk's new Length and CRC
// all-or-nothing and the new logo shown. A picture above the logo's limit is refused with
// "Wrong Size Image!!"; whatever fails, the image holds the firmware file as it is on disk.
void MainWindow::insertLogo(decoder::Logo logo) {
    const logo::LogoInsertion& insertion = logo::LogoInsertionOf(logo);
    QString& picture = logoPanel->chosenPicture(insertion.pictureSlot);
    const auto pictureChosen = [&picture] { return !picture.isEmpty() && QFile::exists(picture); };
    if (!pictureChosen()) {
        dialogs_.ShowMessage(this, QStringLiteral("Image File Not Open"));
        return;
    }
    const Dialogs::Answer answer = dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?"));
    if (answer == Dialogs::Answer::No) picture.clear();
    showLogoView(logo);
    if (answer == Dialogs::Answer::Cancel) picture.clear();
    showLogoView(logo);
    if (!pictureChosen()) return;

    // A file that cannot take the change is told before the picture is encoded.
    RequireChangeable(image_.CurrentFirmwareFile);
    offerSharpestLogo();
    const bool sharpest = sharpestLogoAction->isEnabled() && sharpestLogoAction->isChecked();
    std::vector<std::uint8_t> still;
    std::optional<logo::FittedLogo> fitted;
    const std::string pictureFile = EngineFileName(picture);
    decoder::Mpeg2Decoder& decoder = requireDecoder();
    try {
        WorkBesideTheWindow(*this, [&] {
            if (sharpest) {
                logo::FittedStill sharpestStill =
                    logo::EncodeFittedStill(scratch_, payloads::EmbeddedResources(), logo,
                                            pictureFile, decoder, SignalStop());
                still = std::move(sharpestStill.stream);
                fitted = sharpestStill.report;
            } else {
                still = logo::EncodeStill(scratch_, payloads::EmbeddedResources(), logo,
                                          pictureFile, decoder, SignalStop());
            }
        });
    } catch (const logo::WrongSizeImage&) {
        dialogs_.ShowMessage(this, QStringLiteral("Wrong Size Image!!"));
        return;
    }
    // A signal up to here abandons the change; one during the write, which is short and
    // all-or-nothing, closes the window once it is done.
    SignalStop().EndIfRequested();
    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    document_->change(
        ToQString(SaveOfferOf(offeredSave_).changeName),
        [&](const firmware::Image& held) {
            return logo::ImageWithLogoInserted(scratch_, held, target, still,
                                               insertion.stagingFile);
        },
        [this, logo] { showLogoView(logo); });
    // The sharpest still is told as velmora-cli tells it: quantiser, bytes of the room, dB.
    const std::string line =
        fitted ? logo::FitReport(*fitted) : decoder::LogoVersionLine(image_, target);
    windowStatus->showChunkLine(
        QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    showLogo(logo);
    logoPanel->showLogoBox();
    windowStatus->showState(QStringLiteral(" Success!!"));
    picture.clear();
}

}  // namespace velmora::app
