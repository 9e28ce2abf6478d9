// The logo replacement commands of the main window: unpacking the encoder, encoding the
// chosen picture and writing it into a logo chunk.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <array>
#include <string>

#include "app/Unit1.h"
#include "carried/EmbeddedResources.h"
#include "common/TableLookup.h"
#include "logo/EncoderRun.h"
#include "logo/UnpackToolchain.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"

namespace velmora::app {
namespace {

// The path fields each encoder run reads; its caller fills them right before the run.
struct EncoderFields {
    int pictureSlot;
    QLineEdit* TForm1::*picturePath;
    QLineEdit* TForm1::*outputPath;
};

constexpr std::array<EncoderFields, 2> kEncoderFields{{
    {1, &TForm1::Edit4, &TForm1::Edit5},
    {2, &TForm1::Edit7, &TForm1::Edit8},
}};

constexpr const EncoderFields& EncoderFieldsOf(int pictureSlot) {
    return RowWhere(kEncoderFields, [pictureSlot](const EncoderFields& row) {
        return row.pictureSlot == pictureSlot;
    });
}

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

// One encoder run: the batch file written from the template copy and the two path fields,
// run to its end with the window disabled, then the encoder's scratch files deleted. The
// encoded picture stays for the caller. Returns the encoder's exit status.
int RunEncoder(TForm1& form, int pictureSlot) {
    const EncoderFields& fields = EncoderFieldsOf(pictureSlot);
    const std::string batchFile =
        logo::WriteEncoderBatch(logo::EncoderRunOf(pictureSlot), PathIn(form.*fields.picturePath),
                                PathIn(form.*fields.outputPath));
    int status = -1;
    {
        EncoderRunScreen screen(form);
        status = logo::RunEncoderBatch(batchFile);
        screen.Finish();
    }
    scratch::DeleteScratchFiles(scratch::EncoderScratchFiles);
    return status;
}

}  // namespace

// Writing a picture into a logo chunk comes with the logo save commands.
void TForm1::ToolButton5Click() {}
void TForm1::ToolButton6Click() {}
void TForm1::ToolButton7Click() {}

void TForm1::BitBtn9Click() {
    logo::UnpackToolchain(carried::EmbeddedResources());
}

void TForm1::BitBtn11Click() {
    LastEncoderStatus = RunEncoder(*this, 1);
}
void TForm1::BitBtn12Click() {
    LastEncoderStatus = RunEncoder(*this, 2);
}

}  // namespace velmora::app
