// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/MainWindow.h"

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

MainWindow::MainWindow(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
                       const std::function<void(MainWindow&)>& beforeCreate)
    : image_(image),
      document_(new FirmwareDocument(image, this)),
      scratch_(scratch),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Velmora "));
    setWindowIcon(QIcon(resources::ProgramIconPath()));
    setWindowOpacity(kOpacity);
    setFont(MakeFont(kWindowFont));
    setStyleSheet(resources::LoadSkin());  // a look only
    setAcceptDrops(true);
    move(kDesignPosition);

    createToolbar();
    connect(document_, &FirmwareDocument::opened, this, &MainWindow::enableImageCommands);
    createBrandPanels();
    createLogoView();
    windowStatus = new WindowStatusBar(this);
    windowStatus->setObjectName(QStringLiteral("windowStatus"));
    windowStatus->setGeometry(kDesignStatusBar);
    windowStatus->hide();
    firmwareDialog = {QStringLiteral("OpenFirmware"), QStringLiteral("Firmware|*.bin"), {}};
    // The logo's picture may be a JPEG or a PNG.
    bootPictureDialog = {
        QStringLiteral("openFile(jpg)"), QStringLiteral("Pictures|*.jpg;*.jpeg;*.png"), {}};
    radioPictureDialog = bootPictureDialog;

    new WindowAutoSize(*this);  // owned by the window
    new KeepOnScreen(*this);    // after the design position: moves it in where it reaches out
    if (beforeCreate) beforeCreate(*this);
    RunCommand(dialogs_, this, [this] { startUp(); });
}

MainWindow::~MainWindow() {
    releaseDecoder();
}

std::function<void()> MainWindow::Command(Handler handler) {
    return [this, handler] { RunCommand(dialogs_, this, [this, handler] { (this->*handler)(); }); };
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing always ends the program, also when the clean-up reported an error.
    RunCommand(dialogs_, this, [this] { closeDown(); });
    event->accept();
}

}  // namespace velmora::app
