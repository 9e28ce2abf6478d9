// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/Unit1.h"

#include <QCloseEvent>
#include <QIcon>

#include "app/resources/WindowResources.h"
#include "app/window/CommandDispatch.h"
#include "app/window/KeepOnScreen.h"
#include "app/window/WindowAutoSize.h"
#include "app/window/WindowFont.h"
#include "decoder/LogoStream.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app {
namespace {

constexpr double kOpacity = 210.0 / 255.0;
constexpr QPoint kDesignPosition{287, 199};
constexpr QRect kDesignStatusBar{0, 294, 489, 19};

}  // namespace

TForm1::TForm1(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
               const std::function<void(TForm1&)>& beforeCreate)
    : image_(image), scratch_(scratch), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velmora "));
    setWindowIcon(QIcon(resources::ProgramIconPath()));
    setWindowOpacity(kOpacity);
    setFont(MakeFont(kWindowFont));
    setStyleSheet(resources::LoadSkin());  // a look only
    setAcceptDrops(true);
    move(kDesignPosition);

    CreateToolbar();
    CreateBrandPanels();
    CreateLogoView();
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(kDesignStatusBar);
    StatusBar1->hide();
    OpenDialog1 = {QStringLiteral("OpenFirmware"), QStringLiteral("Firmware|*.bin"), {}};
    // The logo's picture may be a JPEG or a PNG.
    OpenDialog2 = {
        QStringLiteral("OpenFile(jpg)"), QStringLiteral("Pictures|*.jpg;*.jpeg;*.png"), {}};
    OpenDialog3 = OpenDialog2;

    new WindowAutoSize(*this);  // owned by the window
    new KeepOnScreen(*this);    // after the design position: moves it in where it reaches out
    if (beforeCreate) beforeCreate(*this);
    RunCommand(dialogs_, this, [this] { FormCreate(); });
}

TForm1::~TForm1() {
    FormDestroy();
}

std::function<void()> TForm1::Command(Handler handler) {
    return [this, handler] { RunCommand(dialogs_, this, [this, handler] { (this->*handler)(); }); };
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing always ends the program, also when the clean-up reported an error.
    RunCommand(dialogs_, this, [this] { FormClose(); });
    event->accept();
}

}  // namespace velmora::app
