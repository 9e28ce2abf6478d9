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
#include "app/window/QtText.h"
#include "app/window/Unit1.h"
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

void TForm1::ToolButton9Click() {
    ShowLogoView(NextLogo);
}

void TForm1::ShowLogoView(Logo asked) {
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    HideControls({Panel1, Panel7, ToolButton10, ToolButton11});
    const decoder::LogoViewPlan plan = decoder::LogoViewPlanOf(image_, asked);
    if (!plan.goesOn) return;
    HideControls({Panel1, Panel7, Image16});
    if (plan.statusBarShown) {
        StatusBar1->move(StatusBar1->x(), kStatusBarTopUnderLogo);
        StatusBar1->show();
    }
    if (plan.radioBackgroundLine) {
        ShowLogo(Logo::RadioBackground);
        StatusBar1->Panels[1]->setText(BytesAsText(*plan.radioBackgroundLine));
        Bevel5->show();
        ToolButton2->hide();
        ToolButton7->show();
        ToolButton3->show();
        return;
    }
    if (plan.logoBoxShown) Image16->show();
    for (std::size_t i = 0; i < plan.markedLogos.size(); ++i) {
        dialogs_.ShowMessage(this, QStringLiteral("Error decoding video mpeg2"));
    }
    for (int i = 0; i < plan.bootLogoShows; ++i) ShowLogo(Logo::Boot);
    if (plan.frameShown) Bevel5->show();
    HideControls({Panel1, Panel7});
    LogoStep(plan.nextStep);
}

void TForm1::ShowLogo(Logo logo) {
    const decoder::LogoTarget& target = LogoTargetOf(logo);
    if (decoder::CarriesLogoMarker(image_.ImageBuffer, target.markerAt())) return;
    Image16->show();
    HideControls({Image14, Image15});
    // Cut from the file on disk, whatever the chunk's header says, and decoded as velmora-cli's
    // logo export decodes it.
    const decoder::DecodedFrame frame = decoder::DecodeLogo(
        RequireDecoder(), decoder::LogoOfFile(image_.CurrentFirmwareFile, logo));
    Image16->resize(LogoBoxFor(frame.width, frame.height));
    LogoBitmap = QImage(frame.width, frame.height, QImage::Format_BGR888);
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 3;
    // The frame's first row is the picture's bottom line.
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(LogoBitmap.scanLine(frame.height - 1 - row),
                    frame.pixels.data() + row * rowBytes, rowBytes);
    }
    Image16->setPixmap(QPixmap::fromImage(LogoBitmap));
}

decoder::Mpeg2Decoder& TForm1::RequireDecoder() {
    if (!Decoder) {
        throw Error(
            "No logo can be shown: the decoder library could not be loaded when Velmora "
            "started");
    }
    return *Decoder;
}

void TForm1::LogoStep(Logo logo) {
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    const std::optional<std::string> line = decoder::LogoStepLine(image_, logo);
    if (!line) return;
    const bool boot = logo == Logo::Boot;
    ToolButton5->setVisible(boot);
    ToolButton6->setVisible(!boot);
    ToolButton2->setVisible(boot);
    ToolButton3->setVisible(!boot);
    StatusBar1->Panels[1]->setText(BytesAsText(*line));
    ShowLogo(logo);
    // Only a logo that was shown moves the view on.
    NextLogo = boot ? Logo::Radio : Logo::Boot;
}

}  // namespace velmora::app
