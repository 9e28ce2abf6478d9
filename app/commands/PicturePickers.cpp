// SPDX-License-Identifier: GPL-3.0-or-later
// The jpg commands of the main window: choosing the picture (JPEG or PNG) that replaces a
// logo and previewing it.
#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <vector>

#include "app/commands/PictureSlots.h"
#include "app/window/LogoPictureBox.h"
#include "app/window/MainWindow.h"
#include "common/Error.h"
#include "logo/StretchPicture.h"

namespace velmora::app {
namespace {

// Lets the user choose a picture for the slot and shows it in place of the logo, stretched
// to the preview box. The path is taken before the picture is read, so a file the codec
// refuses is still the slot's choice (the insertion will refuse it in turn), while the
// previews keep what they showed.
void PickPicture(MainWindow& form, Dialogs& dialogs, const PictureSlot& slot) {
    OpenDialogState& dialog = form.*slot.dialog;
    if (!dialogs.Execute(&form, dialog)) return;
    form.chosenPictures[slot.number - 1] = dialog.FileName;

    // The file is read by its file system bytes, which need not be valid UTF-8.
    const std::string fileName = QFile::encodeName(dialog.FileName).toStdString();
    // Stretched as the insertion will stretch it, whichever kind of picture it is.
    const std::vector<std::uint8_t> stretched =
        logo::StretchPicture(fileName, {kLogoPictureBox.width(), kLogoPictureBox.height()});
    QPixmap picture;
    if (!picture.loadFromData(stretched.data(), static_cast<uint>(stretched.size()), "JPG")) {
        throw Error("Cannot show the stretched picture of " + fileName);
    }
    (form.*slot.preview)->setPixmap(picture);

    form.logoPicture->hide();
    (form.*slot.preview)->show();
    (form.*slot.otherPreview)->hide();
}

}  // namespace

void MainWindow::choosePicture() {
    PickPicture(*this, dialogs_, SlotOf(offeredPictureSlot_));
}

}  // namespace velmora::app
