// SPDX-License-Identifier: GPL-3.0-or-later
// The Sw command of the main window: it names the firmware family of the open file and
// lists its chunks, one information box each.
#include <algorithm>
#include <string>
#include <vector>

#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "firmware/FirmwareFamily.h"

namespace velmora::app {

void MainWindow::identifyFirmware() {
    if (image_.CurrentFirmwareFile.empty()) return;
    // The image is cut to the first 0x1F0000 bytes, so the listing stops there; the
    // signature is read with read-only access, so a write-protected file is identified too.
    for (const firmware::FamilyRule* rule :
         firmware::LoadForSw(image_, image_.CurrentFirmwareFile)) {
        if (rule->message.empty()) {
            listChunks();
        } else {
            dialogs_.ShowInformation(this, BytesAsText(rule->message));
        }
    }
}

namespace {

// A crafted image can chain a chunk every 8 bytes: a quarter of a million boxes nobody can
// click through. The listing shows this many; velmora-cli lists them all.
constexpr std::size_t kMostChunkBoxes = 256;

}  // namespace

void MainWindow::listChunks() {
    const std::vector<std::string> listing = firmware::ChunkListing(image_);
    const std::size_t shown = std::min(listing.size(), kMostChunkBoxes);
    // A signal that closes the program during the listing ends it at the box shown.
    for (std::size_t box = 0; box < shown && !closing_; ++box) {
        dialogs_.ShowInformation(this, BytesAsText(listing[box]));
    }
    if (listing.size() > shown && !closing_) {
        dialogs_.ShowInformation(
            this, QStringLiteral("\u2026 %1 more chunks (velmora-cli sw %2 lists them all)")
                      .arg(listing.size() - shown)
                      .arg(FileNameText(image_.CurrentFirmwareFile)));
    }
}

}  // namespace velmora::app
