// SPDX-License-Identifier: GPL-3.0-or-later
// The Sw command: it names the firmware family of the open file and
// lists its chunks, one information box each.
#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/document/FirmwareDocument.h"
#include "app/open/OpenFeature.h"
#include "app/window/QtText.h"
#include "firmware/FirmwareFamily.h"

namespace velmora::app {

void OpenFeature::identifyFirmware() {
    if (!parts_.document.isOpen()) return;
    // The image is cut to the first 0x1F0000 bytes, so the listing stops there; the
    // signature is read with read-only access, so a write-protected file is identified too.
    for (const firmware::FamilyRule* rule : parts_.document.loadForSw()) {
        if (rule->message.empty()) {
            listChunks();
        } else {
            parts_.dialogs.ShowInformation(&parts_.window, BytesAsText(rule->message));
        }
    }
}

namespace {

// A crafted image can chain a chunk every 8 bytes: a quarter of a million boxes nobody can
// click through. The listing shows this many; velmora-cli lists them all.
constexpr std::size_t kMostChunkBoxes = 256;

}  // namespace

void OpenFeature::listChunks() {
    const std::vector<std::string> listing = firmware::ChunkListing(parts_.document.image());
    const std::size_t shown = std::min(listing.size(), kMostChunkBoxes);
    // A signal that closes the program during the listing ends it at the box shown.
    for (std::size_t box = 0; box < shown && !closing_; ++box) {
        parts_.dialogs.ShowInformation(&parts_.window, BytesAsText(listing[box]));
    }
    if (listing.size() > shown && !closing_) {
        parts_.dialogs.ShowInformation(
            &parts_.window,
            QStringLiteral("\u2026 %1 more chunks (velmora-cli sw %2 lists them all)")
                .arg(listing.size() - shown)
                .arg(FileNameText(parts_.document.fileName())));
    }
}

}  // namespace velmora::app
