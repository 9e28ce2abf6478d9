// SPDX-License-Identifier: GPL-3.0-or-later
// The jpg command of the main window: choosing the picture (JPEG or PNG) that replaces a
// logo and previewing it.
#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <cstdint>
#include <vector>

#include "app/window/MainWindow.h"
#include "app/window/WindowGeometry.h"
#include "common/Error.h"
#include "logo/StretchPicture.h"

namespace velmora::app {

// Lets the user choose a picture for the offered slot and shows it in place of the logo,
// stretched to the preview box. The path is taken before the picture is read, so a file the
// codec refuses is still the slot's choice (the insertion will refuse it in turn), while the
// previews keep what they showed.
void MainWindow::choosePicture() {
    const int slot = offeredPictureSlot_;
    OpenDialogState& dialog = pictureDialogs.at(slot - 1);
    if (!dialogs_.Execute(this, dialog)) return;
    logoPanel->chosenPicture(slot) = dialog.FileName;

    // The file is read by its file system bytes, which need not be valid UTF-8.
    const std::string fileName = QFile::encodeName(dialog.FileName).toStdString();
    // Stretched as the insertion will stretch it, whichever kind of picture it is.
    const std::vector<std::uint8_t> stretched =
        logo::StretchPicture(fileName, {kLogoPictureBox.width(), kLogoPictureBox.height()});
    QPixmap picture;
    if (!picture.loadFromData(stretched.data(), static_cast<uint>(stretched.size()), "JPG")) {
        throw Error("Cannot show the stretched picture of " + fileName);
    }
    logoPanel->showPicturePreview(slot, picture);
}

}  // namespace velmora::app
