// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/MainWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>

#include "app/resources/WindowResources.h"
#include "app/window/BesideTheWindow.h"
#include "app/window/CommandDispatch.h"
#include "app/window/KeepOnScreen.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"
#include "decoder/LogoStream.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app {
namespace {

constexpr double kOpacity = 210.0 / 255.0;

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
    move(kWindowPosition);
    // The window is always as large as its toolbar, view and status bar: never resized by
    // hand, it follows the views as they come and go.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createToolbar();
    connect(document_, &FirmwareDocument::opened, this, &MainWindow::enableImageCommands);
    windowStatus = new WindowStatusBar(this);
    windowStatus->setObjectName(QStringLiteral("windowStatus"));
    windowStatus->setFixedHeight(kStatusBarHeight);
    setStatusBar(windowStatus);
    windowStatus->hide();
    createViews();
    firmwareDialog = {QStringLiteral("OpenFirmware"), QStringLiteral("Firmware|*.bin"), {}};
    // The logo's picture may be a JPEG or a PNG.
    const OpenDialogState pictureDialog{
        QStringLiteral("openFile(jpg)"), QStringLiteral("Pictures|*.jpg;*.jpeg;*.png"), {}};
    pictureDialogs = {pictureDialog, pictureDialog};

    new KeepOnScreen(*this);  // after the first position: moves it in where it reaches out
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
    // A logo that is being coded uses the scratch files the close deletes.
    if (CloseAfterTheWork(*this)) {
        event->ignore();
        return;
    }
    // Closing always ends the program, also when the clean-up reported an error.
    RunCommand(dialogs_, this, [this] { closeDown(); });
    event->accept();
}

}  // namespace velmora::app
