// The Sw command of the main window: it names the firmware family of the open file and
// lists its chunks, one information box each.
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/QtText.h"
#include "app/Unit1.h"
#include "common/FileIo.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageBuffer.h"
#include "scratch/UPath.h"

namespace velmora::app {

void TForm1::ToolButton4Click() {
    if (image_.CurrentFirmwareFile.empty()) return;
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);

    // The listing stops at 0x1F0000: the image is cut there through a scratch copy of its
    // first 0x1F0000 bytes, whatever the file's own length.
    const std::string copy =
        scratch::GetSpecialFolder(scratch::SpecialFolder::Windows) + "rudazir.bin";
    WriteFileBytes(copy, std::span(image_.ImageBuffer).first(firmware::kSwImageLength));
    firmware::LoadImage(image_, copy);
    ::unlink(copy.c_str());

    // Read-only access: a write-protected firmware file can be identified too.
    const std::vector<std::uint8_t> signature =
        firmware::ReadFirmwareSignature(image_.CurrentFirmwareFile);
    for (const firmware::FamilyRule* rule : firmware::RulesThatHold(image_, signature)) {
        if (rule->message.empty()) {
            FixCRC();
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

void TForm1::FixCRC() {
    const std::vector<std::string> listing = firmware::ChunkListing(image_);
    const std::size_t shown = std::min(listing.size(), kMostChunkBoxes);
    // A signal that closes the program during the listing ends it at the box shown.
    for (std::size_t box = 0; box < shown && !closing_; ++box) {
        dialogs_.ShowInformation(this, BytesAsText(listing[box]));
    }
    if (listing.size() > shown && !closing_) {
        dialogs_.ShowInformation(
            this,
            QStringLiteral("\u2026 %1 more chunks (velmora-cli sw %2 lists them all)")
                .arg(listing.size() - shown)
                .arg(QFile::decodeName(QByteArray::fromStdString(image_.CurrentFirmwareFile))));
    }
}

}  // namespace velmora::app
