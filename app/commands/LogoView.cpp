// SPDX-License-Identifier: GPL-3.0-or-later
// The logo view of the main window: cutting a logo out of the firmware file, decoding it
// and painting its picture, and stepping between the boot logo and the radio logo.
#include <optional>
#include <string>

#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowGeometry.h"
#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoViewPlan.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app {
namespace {

using decoder::Logo;
using decoder::LogoTargetOf;

}  // namespace

void MainWindow::showNextLogo() {
    showLogoView(logoPanel->nextLogo);
}

void MainWindow::showLogoView(Logo asked) {
    offerSharpestLogo();
    windowStatus->showState(QStringLiteral("Progress"));
    hideBrandPanels();
    chunkTable->hide();
    withdrawSave(SaveKind::Gui);
    const decoder::LogoViewPlan plan = decoder::LogoViewPlanOf(image_, asked);
    if (!plan.goesOn) return;
    logoPanel->hideLogoBox();
    if (plan.statusBarShown) {
        viewArea->setHeightOverStatusBar(kLogoViewHeight);
        windowStatus->show();
    }
    if (plan.radioBackgroundLine) {
        showLogo(Logo::RadioBackground);
        windowStatus->showChunkLine(BytesAsText(*plan.radioBackgroundLine));
        logoPanel->show();
        offerSave(SaveTarget::RadioBackground);
        offerPicture(2);
        return;
    }
    if (plan.logoBoxShown) logoPanel->showLogoBox();
    for (std::size_t i = 0; i < plan.markedLogos.size(); ++i) {
        dialogs_.ShowMessage(this, QStringLiteral("Error decoding video mpeg2"));
    }
    for (int i = 0; i < plan.bootLogoShows; ++i) showLogo(Logo::Boot);
    if (plan.frameShown) logoPanel->show();
    logoStep(plan.nextStep);
}

void MainWindow::showLogo(Logo logo) {
    const decoder::LogoTarget& target = LogoTargetOf(logo);
    if (decoder::CarriesLogoMarker(image_.ImageBuffer, target.markerAt())) return;
    // The box shows, also when the logo then fails to decode.
    logoPanel->showLogoBox();
    // Cut from the file on disk, whatever the chunk's header says, and decoded as velmora-cli's
    // logo export decodes it.
    const decoder::DecodedFrame frame = decoder::DecodeLogo(
        requireDecoder(), decoder::LogoOfFile(image_.CurrentFirmwareFile, logo));
    logoPanel->paintLogo(frame);
    if (frame.cutNote) dialogs_.ShowMessage(this, ToQString(*frame.cutNote));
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
    logoPanel->nextLogo = boot ? Logo::Radio : Logo::Boot;
}

}  // namespace velmora::app
