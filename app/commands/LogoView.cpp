// SPDX-License-Identifier: GPL-3.0-or-later
// The logo view of the main window: cutting a logo out of the firmware file, decoding it
// and painting its frames, and stepping between the boot logo and the radio logo.
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <cmath>
#include <cstring>

#include "app/window/HideControls.h"
#include "app/window/QtText.h"
#include "app/window/Unit1.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "decoder/LogoStream.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoViewPlan.h"
#include "decoder/Mpeg2Decoder.h"
#include "scratch/ScopedScratchFile.h"
#include "scratch/ScratchDirectory.h"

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
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    HideControls({Panel1, Panel7, ToolButton10, ToolButton11});
    const decoder::LogoViewPlan plan = decoder::LogoViewPlanOf(image_, ToolButton9->Tag);
    if (!plan.goesOn) return;
    HideControls({Panel1, Panel7, Image16});
    if (plan.statusBarShown) {
        StatusBar1->move(StatusBar1->x(), kStatusBarTopUnderLogo);
        StatusBar1->show();
    }
    if (plan.radioBackgroundLine) {
        BitBtn23Click();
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
    for (int i = 0; i < plan.bootLogoShows; ++i) BitBtn24Click();
    if (plan.frameShown) Bevel5->show();
    HideControls({Panel1, Panel7});
    (plan.nextStep == Logo::Boot ? Timer2 : Timer1)->start();
}

void TForm1::ShowLogo(const decoder::LogoTarget& target) {
    if (decoder::CarriesLogoMarker(image_.ImageBuffer, target.markerAt())) return;
    Image16->show();
    HideControls({Image14, Image15});
    // The logo comes from the file on disk, through a scratch copy, whatever the chunk's
    // header says.
    const std::vector<std::uint8_t> logo =
        ReadFileRange(image_.CurrentFirmwareFile, target.payloadPosition, target.bytesTaken);
    const scratch::ScopedScratchFile copy(scratch_.Path(target.viewScratch));
    WriteFileBytes(copy.path(), logo);
    LogoStream = std::make_unique<decoder::LogoStream>(ReadFileBytes(copy.path()));
    RequireDecoder().OpenStream(decoder::ReadLogoStream, true, LogoStream->Size(),
                                LogoStream->UserValue());
    Decoder->SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    Image16->resize(LogoBoxFor(Decoder->Width(), Decoder->Height()));
    LogoBitmap = QImage(Decoder->Width(), Decoder->Height(), QImage::Format_BGR888);
    LogoBitmap.fill(Qt::black);
    // One frame period, rounded to the nearest millisecond (halves to even).
    Timer3->setInterval(static_cast<int>(std::nearbyint(1000.0 / Decoder->FrameRate())));
    Decoder->Seek(0);
    Timer3->start();
}

decoder::Mpeg2Decoder& TForm1::RequireDecoder() {
    if (!Decoder) {
        throw Error(
            "No logo can be shown: the decoder library could not be loaded when Velmora "
            "started");
    }
    return *Decoder;
}

void TForm1::BitBtn23Click() {
    ShowLogo(LogoTargetOf(Logo::RadioBackground));
}
void TForm1::BitBtn24Click() {
    ShowLogo(LogoTargetOf(Logo::Boot));
}
void TForm1::BitBtn25Click() {
    ShowLogo(LogoTargetOf(Logo::Radio));
}

void TForm1::LogoStep(Logo logo, QTimer* timer, int nextTag) {
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    const std::optional<std::string> line = decoder::LogoStepLine(image_, logo);
    if (!line) return;
    const bool boot = logo == Logo::Boot;
    ToolButton5->setVisible(boot);
    ToolButton6->setVisible(!boot);
    ToolButton2->setVisible(boot);
    ToolButton3->setVisible(!boot);
    StatusBar1->Panels[1]->setText(BytesAsText(*line));
    // The step runs once: its timer goes off also when showing the logo fails, and only a
    // logo that was shown moves the tag on.
    timer->stop();
    ShowLogo(LogoTargetOf(logo));
    ToolButton9->Tag = nextTag;
}

void TForm1::Timer1Timer() {
    LogoStep(Logo::Radio, Timer1, 0);
}
void TForm1::Timer2Timer() {
    LogoStep(Logo::Boot, Timer2, 1);
}

void TForm1::Timer3Timer() {
    if (!Decoder) return;
    const std::uint8_t* frame = Decoder->GetFrame();
    if (frame == nullptr) return;
    const int height = Decoder->Height();
    const auto rowBytes = static_cast<std::size_t>(Decoder->Width()) * 3;
    // The frame's first row is the picture's bottom line.
    for (int row = 0; row < height && row < LogoBitmap.height(); ++row) {
        std::memcpy(LogoBitmap.scanLine(height - 1 - row), frame + row * rowBytes,
                    std::min<std::size_t>(rowBytes, LogoBitmap.bytesPerLine()));
    }
    Image16->setPixmap(QPixmap::fromImage(LogoBitmap));
}

}  // namespace velmora::app
