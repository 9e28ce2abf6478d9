// SPDX-License-Identifier: GPL-3.0-or-later
// The logo replacement command of the main window: the chosen picture encoded into a still
// and written into the logo's chunk. The save route of one logo:
//
//   save -> insertLogo
//     "Do You Want To Change?"   the logo view shown, so it ends on this logo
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

#include "app/document/FirmwareDocument.h"
#include "app/logo/LogoFeature.h"
#include "app/logo/LogoPanel.h"
#include "app/window/BesideTheWindow.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/SignalClose.h"
#include "app/window/WindowStatusBar.h"
#include "common/FileReplace.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::app {

// The chosen picture replaces the logo: confirmed, the logo view shown (it ends on this logo), the
// picture encoded, then written with the chunk's new Length and CRC all-or-nothing and the new logo
// shown. A picture above the logo's limit is refused with "Wrong Size Image!!"; whatever fails, the
// image holds the firmware file as it is on disk.
void LogoFeature::insertLogo(decoder::Logo logo) {
    const logo::LogoInsertion& insertion = logo::LogoInsertionOf(logo);
    QString& picture = chosenPictures_.at(insertion.pictureSlot - 1);
    const auto pictureChosen = [&picture] { return !picture.isEmpty() && QFile::exists(picture); };
    QWidget* window = &parts_.window;
    if (!pictureChosen()) {
        parts_.dialogs.ShowMessage(window, QStringLiteral("Image File Not Open"));
        return;
    }
    // Whatever the answer, the view ends on this logo; only Yes keeps the picture.
    const Dialogs::Answer answer =
        parts_.dialogs.Confirm(window, QStringLiteral("Do You Want To Change?"));
    if (answer != Dialogs::Answer::Yes) picture.clear();
    showLogoView(logo);
    if (!pictureChosen()) return;

    // A file that cannot take the change is told before the picture is encoded.
    RequireChangeable(parts_.document.fileName());
    offerSharpestLogo();
    const bool sharpest = sharpestLogoAction_->isEnabled() && sharpestLogoAction_->isChecked();
    std::vector<std::uint8_t> still;
    std::optional<logo::FittedLogo> fitted;
    const std::string pictureFile = EngineFileName(picture);
    decoder::Mpeg2Decoder& decoder = requireDecoder();
    const scratch::Scratch& scratch = parts_.scratch;
    try {
        WorkBesideTheWindow(parts_.window, [&] {
            if (sharpest) {
                logo::FittedStill sharpestStill =
                    logo::EncodeFittedStill(scratch, payloads::EmbeddedResources(), logo,
                                            pictureFile, decoder, SignalStop());
                still = std::move(sharpestStill.stream);
                fitted = sharpestStill.report;
            } else {
                still = logo::EncodeStill(scratch, payloads::EmbeddedResources(), logo, pictureFile,
                                          decoder, SignalStop());
            }
        });
    } catch (const logo::WrongSizeImage&) {
        parts_.dialogs.ShowMessage(window, QStringLiteral("Wrong Size Image!!"));
        return;
    }
    // A signal up to here abandons the change; one during the write, which is short and
    // all-or-nothing, closes the window once it is done.
    SignalStop().EndIfRequested();
    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    FileChange what;
    what.description = ToQString(SaveOfferOf(offeredSave_).changeName);
    what.part = ChangedPart::Logo;
    what.logo = logo;
    parts_.document.change(what, [&](const firmware::Image& held) {
        return logo::ImageWithLogoInserted(scratch, held, target, still, insertion.stagingFile);
    });
    // The sharpest still is told as velmora-cli tells it: quantiser, bytes of the room, dB.
    const std::string line = fitted ? logo::FitReport(*fitted)
                                    : decoder::LogoVersionLine(parts_.document.image(), target);
    parts_.status.showChunkLine(
        QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    showLogo(logo);
    view_->showLogoBox();
    parts_.status.showState(QStringLiteral(" Success!!"));
    picture.clear();
}

}  // namespace velmora::app
