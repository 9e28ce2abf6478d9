// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/MainWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QMimeData>
#include <QUrl>

#include "app/brands/GuiFeature.h"
#include "app/chunks/ChunkFeature.h"
#include "app/chunks/ChunkTable.h"
#include "app/document/FirmwareDocument.h"
#include "app/history/HistoryFeature.h"
#include "app/logo/LogoFeature.h"
#include "app/logo/LogoPanel.h"
#include "app/open/OpenFeature.h"
#include "app/originals/OriginalsFeature.h"
#include "app/resources/WindowResources.h"
#include "app/window/BesideTheWindow.h"
#include "app/window/CommandDispatch.h"
#include "app/window/KeepOnScreen.h"
#include "app/window/QtText.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"
#include "app/window/WindowStatusBar.h"
#include "common/DirectoryPath.h"

namespace velmora::app {
namespace {

constexpr double kOpacity = 210.0 / 255.0;

// The first local file among the dropped items, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

// A picture the logo save takes, by the names the picture dialog offers.
bool IsPictureFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

}  // namespace

MainWindow::MainWindow(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
                       const std::function<void(MainWindow&)>& beforeCreate)
    : dialogs_(dialogs), scratch_(scratch), document_(new FirmwareDocument(image, this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Velmora "));
    setWindowIcon(QIcon(resources::ProgramIconPath()));
    setWindowOpacity(kOpacity);
    setFont(MakeFont(kWindowFont));
    setStyleSheet(resources::LoadSkin());  // a look only
    setAcceptDrops(true);
    move(kWindowPosition);
    // The window is at least as large as its toolbar, view and status bar, and takes that
    // size as the views come and go; it may be made larger.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    // The window starts over first as a file is opened; the features then show it.
    connect(document_, &FirmwareDocument::opened, this, &MainWindow::fileOpened);
    status_ = new WindowStatusBar(this);
    status_->setObjectName(QStringLiteral("windowStatus"));
    status_->setFixedHeight(kStatusBarHeight);
    setStatusBar(status_);
    status_->hide();
    views_ = new ViewStack(*status_, this);
    setCentralWidget(views_);
    const WindowParts parts{*document_, dialogs, *this, *status_, *views_, scratch};
    open_ = new OpenFeature(parts, this);
    logo_ = new LogoFeature(parts, this);
    gui_ = new GuiFeature(parts, this);
    chunks_ = new ChunkFeature(parts, this);
    history_ = new HistoryFeature(parts, this);
    originals_ = new OriginalsFeature(
        parts, [this]() -> decoder::Mpeg2Decoder& { return logo_->requireDecoder(); }, this);
    views_->add(View::BrandPanels, gui_->view());
    views_->add(View::Logo, logo_->view());
    views_->add(View::ChunkTable, chunks_->view());
    createToolbar();

    new KeepOnScreen(*this);  // after the first position: moves it in where it reaches out
    if (beforeCreate) beforeCreate(*this);
    RunCommand(dialogs, this, [this] { startUp(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::fileOpened() {
    // The window writes into this file in place: its title names it.
    setWindowTitle(FileNameText(FileNameOf(document_->fileName())) +
                   QStringLiteral(" \u2014 Velmora"));
    // Each feature then lets go of what it showed of the file that was open.
    status_->hide();
}

void MainWindow::openFile(const std::string& fileName) {
    open_->openFile(fileName);
}

void MainWindow::handOver(const std::string& fileName) {
    open_->handOver(fileName);
}

void MainWindow::openHandedFilesFromNowOn() {
    open_->openHandedFilesFromNowOn();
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

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// A picture dropped while the logo view offers the jpg button is chosen as that button
// chooses it; any other file is opened as a firmware file.
void MainWindow::dropEvent(QDropEvent* event) {
    const QString fileName = DroppedFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    if (IsPictureFile(fileName) && logo_->takesDroppedPictures()) {
        RunCommand(dialogs_, this, [this, &fileName] { logo_->choosePictureFile(fileName); });
        return;
    }
    openFile(EngineFileName(fileName));
}

}  // namespace velmora::app
