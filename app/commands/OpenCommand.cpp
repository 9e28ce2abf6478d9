// The Open command of the main window: it chooses the firmware file, reads it into the
// image, resets the window and offers the commands that need a firmware image only when
// the file is one.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

#include "app/CommandDispatch.h"
#include "app/HideControls.h"
#include "app/Unit1.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {
namespace {

// The first local file among the dropped items, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

void TForm1::ToolButton1Click() {
    if (!dialogs_.Execute(this, OpenDialog1)) return;
    OpenChosenFirmware();
}

void TForm1::OpenFile(const QString& fileName) {
    RunCommand(dialogs_, this, [this, &fileName] {
        OpenDialog1.FileName = fileName;
        OpenChosenFirmware();
    });
}

void TForm1::OpenChosenFirmware() {
    const std::string fileName = QFile::encodeName(OpenDialog1.FileName).toStdString();
    // A file that cannot be read, or is too large for a firmware image, changes nothing.
    firmware::LoadImage(image_, fileName);
    image_.CurrentFirmwareFile = fileName;

    const std::initializer_list<QWidget*> imageCommands{ToolButton4, ToolButton9, ToolButton12};
    for (QWidget* button : imageCommands) button->setEnabled(true);
    ResetWindow();
    scratch::DeleteScratchFiles(scratch::ScratchFiles);
    // Any file is kept loaded; only a firmware image gets the commands that read one.
    if (!firmware::ImageCheck(image_)) {
        for (QWidget* button : imageCommands) button->setEnabled(false);
    }
}

void TForm1::ResetWindow() {
    HideControls({StatusBar1, ToolButton7, ToolButton6, ToolButton2, ToolButton5, ToolButton3,
                  ToolButton10, ToolButton11});
    for (QLineEdit* path : {Edit2, Edit3}) {
        path->clear();
        path->hide();
    }
    ToolButton9->Tag = 0;  // the next logo view starts with the boot logo
    HideControls({Image1, Image2, Image3, Image4, Image9, Image10, Image11, Image12, Image13,
                  Image14, Image15, Image16, Panel1, Panel2, Panel7, Bevel5});
    for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) bar->setValue(0);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString fileName = DroppedFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    OpenFile(fileName);
}

}  // namespace velmora::app
