// The Sw command of the main window: it names the firmware family of the open file and
// lists its chunks, one information box each.
#include <unistd.h>

#include <span>
#include <string>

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

void TForm1::FixCRC() {
    for (const std::string& text : firmware::ChunkListing(image_)) {
        dialogs_.ShowInformation(this, BytesAsText(text));
    }
}

}  // namespace velmora::app
