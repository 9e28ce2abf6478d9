// SPDX-License-Identifier: GPL-3.0-or-later
// The logo replacement commands of the main window: unpacking the encoder, encoding the
// chosen picture and writing it into a logo chunk. The save route of one logo:
//
//   save (ToolButton5/6/7) -> InsertLogo
//     "Do You Want To Change?"   the logo view run twice (ToolButton9Click), so it ends on
//                                this logo
//     BitBtn9Click               the encoder toolchain unpacked into the scratch directory
//     logo::StretchPicture       the picture (JPEG or PNG) stretched to 720 x 576
//     PrepareStretchedEncoding   the stretched picture written, the template copied, the
//                                output holding its placeholder
//     the hidden path fields     the picture and output paths, read by the encoder run
//     BitBtn11Click/12Click      the encoder run (RunEncoder): batch file, mjpegtools, its
//                                scratch files deleted, the exit status kept
//     logo::TakeEncoding         the still judged: exit status, size ("Wrong Size Image!!"),
//                                one whole picture
//     logo::InsertLogo           Length and CRC set, written all-or-nothing
//     reload, ShowLogo           the image read again, the new logo shown, " Success!!"
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "app/commands/PictureSlots.h"
#include "app/window/HideControls.h"
#include "app/window/Unit1.h"
#include "common/FileReplace.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "logo/EncoderRun.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "logo/StretchPicture.h"
#include "logo/UnpackToolchain.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {
namespace {

// The progress bar of an encoder run stands over the status bar's first panel, whose width
// in the form the left edge is counted from.
constexpr int kProgressDesignPanelWidth = 70;
constexpr int kProgressTop = 3;
constexpr int kProgressEnd = 80'000;

std::string PathIn(const QLineEdit* field) {
    return QFile::encodeName(field->text()).toStdString();
}

// While the encoder runs the window takes no input and the progress bar is shown; both end
// with the run, also when it fails.
class EncoderRunScreen {
  public:
    explicit EncoderRunScreen(TForm1& form) : form_(form), bar_(*form.ProgressBar2) {
        const int width = form_.StatusBar1->Panels[0]->width();
        bar_.setParent(form_.StatusBar1);
        bar_.setGeometry(width - kProgressDesignPanelWidth, kProgressTop, width, bar_.height());
        bar_.show();
        bar_.repaint();  // the window is blocked until the encoder ends
        form_.setEnabled(false);
    }
    ~EncoderRunScreen() {
        bar_.hide();
        form_.setEnabled(true);
    }
    EncoderRunScreen(const EncoderRunScreen&) = delete;
    EncoderRunScreen& operator=(const EncoderRunScreen&) = delete;

    // The bar fills once the encoder has ended; it shows no progress while it runs.
    void Finish() {
        bar_.setRange(0, kProgressEnd);
        bar_.setValue(kProgressEnd);
    }

  private:
    TForm1& form_;
    QProgressBar& bar_;
};

// The encoder's scratch files go when its run ends; the encoded picture, which the caller
// takes after a finished run, goes too when the run fails (a time limit, say).
class EncoderRunFiles {
  public:
    EncoderRunFiles(const scratch::Scratch& scratch, std::string encodedPicture)
        : scratch_(scratch), encodedPicture_(std::move(encodedPicture)) {}
    ~EncoderRunFiles() {
        scratch::DeleteScratchFiles(scratch_, scratch::EncoderScratchFiles);
        if (std::uncaught_exceptions() > exceptions_) ::unlink(encodedPicture_.c_str());
    }
    EncoderRunFiles(const EncoderRunFiles&) = delete;
    EncoderRunFiles& operator=(const EncoderRunFiles&) = delete;

  private:
    const scratch::Scratch& scratch_;
    std::string encodedPicture_;
    int exceptions_ = std::uncaught_exceptions();
};

// One encoder run: the batch file written from the template copy and the two path fields,
// run to its end with the window disabled, then the encoder's scratch files deleted. The
// encoded picture stays for the caller. Returns the encoder's exit status.
int RunEncoder(TForm1& form, const scratch::Scratch& scratch, int pictureSlot) {
    const PictureSlot& slot = SlotOf(pictureSlot);
    const std::string batchFile = logo::WriteEncoderBatch(scratch, logo::EncoderRunOf(pictureSlot),
                                                          PathIn(form.*slot.encoderPicture),
                                                          PathIn(form.*slot.encoderOutput));
    const EncoderRunFiles files(scratch, PathIn(form.*slot.encoderOutput));
    EncoderRunScreen screen(form);
    const int status = logo::RunEncoderBatch(scratch, batchFile);
    screen.Finish();
    return status;
}

}  // namespace

// The slot's picture replaces the logo: confirmed, the logo view run twice (it ends on this
// logo), the picture stretched and encoded, the still judged and size-checked, then written
// with the chunk's new Length and CRC all-or-nothing, the image reloaded and the new logo
// shown. A picture above the logo's limit is refused with "Wrong Size Image!!"; whatever
// fails, the image holds the firmware file as it is on disk.
void TForm1::InsertLogo(decoder::Logo logo) {
    const logo::LogoInsertion& insertion = logo::LogoInsertionOf(logo);
    const PictureSlot& slot = SlotOf(insertion.pictureSlot);
    QLineEdit* pathField = this->*slot.pathField;
    const auto pictureChosen = [pathField] {
        return !pathField->text().isEmpty() && QFile::exists(pathField->text());
    };
    if (!pictureChosen()) {
        dialogs_.ShowMessage(this, QStringLiteral("Image File Not Open"));
        return;
    }
    const Dialogs::Answer answer = dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?"));
    if (answer == Dialogs::Answer::No) pathField->clear();
    ToolButton9->Tag = insertion.viewTag;
    ToolButton9Click();
    if (answer == Dialogs::Answer::Cancel) pathField->clear();
    ToolButton9->Tag = insertion.viewTag;
    ToolButton9Click();
    if (!pictureChosen()) return;

    // A file that cannot take the change is told before the picture is encoded.
    RequireChangeable(image_.CurrentFirmwareFile);
    BitBtn9Click();
    // A JPEG or a PNG, stretched by the same engine function as velmora-cli's logo replace.
    const logo::EncoderInput input = logo::PrepareStretchedEncoding(
        scratch_, insertion,
        logo::StretchPicture(QFile::encodeName((this->*slot.dialog).FileName).toStdString(),
                             logo::kEncoderFrame));
    (this->*slot.encoderPicture)
        ->setText(QFile::decodeName(QByteArray::fromStdString(input.picturePath)));
    (this->*slot.encoderOutput)
        ->setText(QFile::decodeName(QByteArray::fromStdString(input.outputPath)));
    (this->*slot.encoderRun)();

    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    std::vector<std::uint8_t> still;
    try {
        still = logo::TakeEncoding(input, LastEncoderStatus, target, RequireDecoder());
    } catch (const logo::WrongSizeImage&) {
        dialogs_.ShowMessage(this, QStringLiteral("Wrong Size Image!!"));
        return;
    }
    UndoableChange(
        [&](const firmware::Image& held) {
            return logo::ImageWithLogoInserted(scratch_, held, target, still,
                                               insertion.stagingFile);
        },
        [this, &insertion] {
            ToolButton9->Tag = insertion.viewTag;
            ToolButton9Click();
        });
    const std::string line = decoder::LogoVersionLine(image_, target);
    StatusBar1->Panels[1]->setText(
        QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    ShowLogo(target);
    Image16->show();
    HideControls({Image15, Image14});
    StatusBar1->Panels[0]->setText(QStringLiteral(" Success!!"));
    pathField->clear();
}

void TForm1::ToolButton5Click() {
    InsertLogo(decoder::Logo::Boot);
}
void TForm1::ToolButton6Click() {
    InsertLogo(decoder::Logo::Radio);
}
void TForm1::ToolButton7Click() {
    InsertLogo(decoder::Logo::RadioBackground);
}

void TForm1::BitBtn9Click() {
    logo::UnpackToolchain(scratch_, payloads::EmbeddedResources());
}

void TForm1::BitBtn11Click() {
    LastEncoderStatus = RunEncoder(*this, scratch_, 1);
}
void TForm1::BitBtn12Click() {
    LastEncoderStatus = RunEncoder(*this, scratch_, 2);
}

}  // namespace velmora::app
