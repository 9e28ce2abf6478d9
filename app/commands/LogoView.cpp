// SPDX-License-Identifier: GPL-3.0-or-later
// The logo view of the main window: cutting a logo out of the firmware file, decoding it
// and painting its picture, and stepping between the boot logo and the radio logo.
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "app/window/HideControls.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoViewPlan.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app {
namespace {

using decoder::Logo;
using decoder::LogoTargetOf;

constexpr int kStatusBarTopUnderLogo = 294;
// The logo box is sized from the picture's height: a 576-line logo gets 400 x 226.
constexpr int kBoxHeightLess = 350;
constexpr int kBoxWidthLess = 176;
constexpr QSize kLargestBox{400, 226};

// The logo box for a picture: from its height as the receiver tools size it; a picture of
// 350 lines or fewer, for which that rule gives no box, is shown at its own size, at most
// as large as the box of a full-size logo.
QSize LogoBoxFor(int width, int height) {
    if (height > kBoxHeightLess) return {height - kBoxWidthLess, height - kBoxHeightLess};
    return {std::clamp(width, 1, kLargestBox.width()), std::clamp(height, 1, kLargestBox.height())};
}

}  // namespace

void MainWindow::showNextLogo() {
    showLogoView(nextLogo);
}

void MainWindow::showLogoView(Logo asked) {
    windowStatus->showState(QStringLiteral("Progress"));
    HideControls({brandPanelF0000, brandPanelA0000});
    withdrawSave(SaveKind::Gui);
    const decoder::LogoViewPlan plan = decoder::LogoViewPlanOf(image_, asked);
    if (!plan.goesOn) return;
    HideControls({brandPanelF0000, brandPanelA0000, logoPicture});
    if (plan.statusBarShown) {
        windowStatus->move(windowStatus->x(), kStatusBarTopUnderLogo);
        windowStatus->show();
    }
    if (plan.radioBackgroundLine) {
        showLogo(Logo::RadioBackground);
        windowStatus->showChunkLine(BytesAsText(*plan.radioBackgroundLine));
        logoFrame->show();
        offerSave(SaveTarget::RadioBackground);
        offerPicture(2);
        return;
    }
    if (plan.logoBoxShown) logoPicture->show();
    for (std::size_t i = 0; i < plan.markedLogos.size(); ++i) {
        dialogs_.ShowMessage(this, QStringLiteral("Error decoding video mpeg2"));
    }
    for (int i = 0; i < plan.bootLogoShows; ++i) showLogo(Logo::Boot);
    if (plan.frameShown) logoFrame->show();
    HideControls({brandPanelF0000, brandPanelA0000});
    logoStep(plan.nextStep);
}

void MainWindow::showLogo(Logo logo) {
    const decoder::LogoTarget& target = LogoTargetOf(logo);
    if (decoder::CarriesLogoMarker(image_.ImageBuffer, target.markerAt())) return;
    logoPicture->show();
    HideControls({radioPicturePreview, bootPicturePreview});
    // Cut from the file on disk, whatever the chunk's header says, and decoded as velmora-cli's
    // logo export decodes it.
    const decoder::DecodedFrame frame = decoder::DecodeLogo(
        requireDecoder(), decoder::LogoOfFile(image_.CurrentFirmwareFile, logo));
    logoPicture->resize(LogoBoxFor(frame.width, frame.height));
    shownLogo = QImage(frame.width, frame.height, QImage::Format_BGR888);
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 3;
    // The frame's first row is the picture's bottom line.
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(shownLogo.scanLine(frame.height - 1 - row),
                    frame.pixels.data() + row * rowBytes, rowBytes);
    }
    logoPicture->setPixmap(QPixmap::fromImage(shownLogo));
}

decoder::Mpeg2Decoder& MainWindow::requireDecoder() {
    if (!logoDecoder) {
        throw Error(
            "No logo can be shown: the decoder library could not be loaded when Velmora "
            "started");
    }
    return *logoDecoder;
}

void MainWindow::logoStep(Logo logo) {
    windowStatus->showState(QStringLiteral("Progress"));
    const std::optional<std::string> line = decoder::LogoStepLine(image_, logo);
    if (!line) return;
    const bool boot = logo == Logo::Boot;
    offerSave(boot ? SaveTarget::BootLogo : SaveTarget::RadioLogo);
    offerPicture(boot ? 1 : 2);
    windowStatus->showChunkLine(BytesAsText(*line));
    showLogo(logo);
    // Only a logo that was shown moves the view on.
    nextLogo = boot ? Logo::Radio : Logo::Boot;
}

}  // namespace velmora::app
