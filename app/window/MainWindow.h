// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>

#include "app/window/WindowParts.h"

class QToolBar;

namespace velmora::firmware {
struct Image;
}
namespace velmora::scratch {
class Scratch;
}

namespace velmora::app {

class ChunkFeature;
class Dialogs;
class FirmwareDocument;
class GuiFeature;
class HistoryFeature;
class LogoFeature;
class OpenFeature;
class OriginalsFeature;
class ViewStack;
class WindowStatusBar;

// The main window. It composes: the toolbar, the stack of views, the status bar, and the
// features that own the commands over one document, the open file (open and identify, logo,
// brand GUI, chunks, history). It runs the start-up and the close, and takes the files dropped
// on it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window, its document keeping the open file's image in `image`, and runs
    // startUp. `beforeCreate` runs once the controls exist, before startUp shows the about
    // box: what must answer other copies from the first moment on.
    MainWindow(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
               const std::function<void(MainWindow&)>& beforeCreate = {});
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up and close (app/window/MainWindowLifetime.cpp).
    void startUp();
    void closeDown();
    // What closing does when a signal ends the program: the scratch files and the decoder
    // library deleted, no dialog shown.
    void closeQuietly();
    // Whether closeQuietly has run: a signal during the start-up leaves the rest of it undone.
    bool closedQuietly() const { return closing_; }

    // Opens fileName as if the user had chosen it in the Open dialog: the file named on
    // the command line and a file dropped on the window come this way.
    void openFile(const std::string& fileName);
    // A file a later copy handed over (OpenFeature::handOver).
    void handOver(const std::string& fileName);
    void openHandedFilesFromNowOn();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The toolbar, from the action table, with the features' actions (MainWindowToolbar.cpp).
    void createToolbar();
    // The window as a new file starts: the status bar hidden, the title naming the file.
    void fileOpened();
    void showAboutBox();
    void deleteFilesOnClose();

    Dialogs& dialogs_;
    const scratch::Scratch& scratch_;
    FirmwareDocument* document_;
    WindowStatusBar* status_ = nullptr;
    ViewStack* views_ = nullptr;
    OpenFeature* open_ = nullptr;
    LogoFeature* logo_ = nullptr;
    GuiFeature* gui_ = nullptr;
    ChunkFeature* chunks_ = nullptr;
    HistoryFeature* history_ = nullptr;
    OriginalsFeature* originals_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    // Set once the program is closing on a signal: a command showing box after box stops.
    bool closing_ = false;
};

}  // namespace velmora::app
