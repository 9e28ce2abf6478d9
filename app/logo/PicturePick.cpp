// SPDX-License-Identifier: GPL-3.0-or-later
// The jpg command of the main window: choosing the picture (JPEG or PNG) that replaces a
// logo, in its dialog or by dropping it on the logo view, and previewing it.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <vector>

#include "app/dialogs/RememberedSettings.h"
#include "app/logo/LogoFeature.h"
#include "app/logo/LogoPanel.h"
#include "app/window/QtText.h"
#include "app/window/WindowGeometry.h"
#include "common/Error.h"
#include "logo/StretchJpeg.h"
#include "logo/StretchPicture.h"

namespace velmora::app {

// Lets the user choose a picture for the offered slot; the next run's picture dialog starts
// in its folder.
void LogoFeature::choosePicture() {
    OpenDialogState& dialog = pictureDialogs_.at(offeredPictureSlot_ - 1);
    // Until a picture is chosen for the slot, the dialog starts in the folder of the picture
    // chosen last, also by an earlier run.
    dialog.InitialDir = RememberedFolderOf(RememberedFolder::Picture);
    if (!parts_.dialogs.Execute(&parts_.window, dialog)) return;
    RememberFolder(RememberedFolder::Picture, dialog.FileName);
    choosePictureFile(dialog.FileName);
}

// The picture becomes the offered slot's choice and shows in place of the logo as the
// encoder will see it: stretched to the still's 720 x 576, then shown in the preview box.
// The path is taken before the picture is read, so a file the codec refuses is still the
// slot's choice (the insertion will refuse it in turn), while the previews keep what they
// showed.
void LogoFeature::choosePictureFile(const QString& fileName) {
    const int slot = offeredPictureSlot_;
    pictureDialogs_.at(slot - 1).FileName = fileName;
    chosenPictures_.at(slot - 1) = fileName;

    // The file is read by its file system bytes, which need not be valid UTF-8.
    const std::string file = EngineFileName(fileName);
    const std::vector<std::uint8_t> stretched = logo::StretchPicture(file, logo::kEncoderFrame);
    QImage picture;
    if (!picture.loadFromData(stretched.data(), static_cast<int>(stretched.size()), "JPG")) {
        throw Error("Cannot show the stretched picture of " + file);
    }
    view_->showPicturePreview(
        slot, QPixmap::fromImage(picture.scaled(kLogoPictureBox.size(), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation)));
}

}  // namespace velmora::app
