// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/window/TStatusBar.h"
#include "app/window/TToolButton.h"
#include "brandgui/GuiKinds.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace velmora::firmware {
struct Image;
}
namespace velmora::brandgui {
struct GuiChunk;
struct GuiPanels;
struct LayoutPanel;
}  // namespace velmora::brandgui
namespace velmora::scratch {
class Scratch;
}
namespace velmora::decoder {
class LogoStream;
class Mpeg2Decoder;
struct LogoTarget;
enum class Logo;
}  // namespace velmora::decoder

namespace velmora::app {

// The main window. It owns every control, every command and every piece of state that
// outlives a command. The controls keep the names the commands know them by; the commands
// are its member functions, one file of app/commands/ per command group.
// Hidden buttons stand for commands that other commands run: those call the command's
// member function directly, so that an error ends the whole command that started it.
class TForm1 : public QWidget {
  public:
    // Builds the window on the process-wide firmware image and runs FormCreate.
    // `beforeCreate` runs once the controls exist, before FormCreate shows the about box:
    // what must answer other copies from the first moment on.
    TForm1(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
           const std::function<void(TForm1&)>& beforeCreate = {});
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Start-up and close (app/window/FormEvents.cpp).
    void FormCreate();
    void FormClose();
    void FormDestroy();
    // What closing does when a signal ends the program: the scratch files and the decoder
    // library deleted, no dialog shown.
    void CloseQuietly();
    // Whether CloseQuietly has run: a signal during the start-up leaves the rest of it undone.
    bool ClosedQuietly() const { return closing_; }

    // Open (app/commands/OpenCommand.cpp).
    void ToolButton1Click();
    // Opens fileName as if the user had chosen it in the Open dialog: the file named on
    // the command line and a file dropped on the window come this way. The name is the
    // file system's bytes, which need not be valid UTF-8.
    void OpenFile(const std::string& fileName);
    // A file a later copy handed over: opened as OpenFile does once no command runs, and
    // not before OpenHandedFilesFromNowOn (the start, with its about box and the file named
    // on the command line, comes first). Files handed over meanwhile are opened in turn by
    // the same command, and what fails of them is told in one error box.
    void HandOver(const std::string& fileName);
    void OpenHandedFilesFromNowOn();

    // Sw (app/commands/SwCommand.cpp).
    void ToolButton4Click();
    // Shows one information box per chunk of the image: its name, version and date.
    void FixCRC();

    // GUI swap (app/commands/GuiCommands.cpp).
    void ToolButton12Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn18Click();
    void BitBtn19Click();
    void BitBtn20Click();
    void BitBtn21Click();
    void BitBtn22Click();

    // Picture pickers (app/commands/PicturePickers.cpp).
    void ToolButton2Click();
    void ToolButton3Click();

    // Logo replacement (app/commands/LogoInsertion.cpp).
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void BitBtn9Click();
    void BitBtn11Click();
    void BitBtn12Click();

    // Undo (app/commands/UndoCommand.cpp): Ctrl+Z asks "Undo the last change?" and writes
    // the file back as it was before the newest change the window wrote, if the file is
    // still what the window wrote; then shows what changed again and says " Undone".
    void UndoLastChange();

    // Logo view (app/commands/LogoView.cpp).
    void ToolButton9Click();
    void BitBtn23Click();
    void BitBtn24Click();
    void BitBtn25Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();

    // Toolbar.
    QFrame* CoolBar1;
    QFrame* ToolBar1;
    TToolButton* ToolButton1;
    TToolButton* ToolButton4;
    TToolButton* ToolButton9;
    TToolButton* ToolButton12;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolButton* ToolButton5;
    TToolButton* ToolButton6;
    TToolButton* ToolButton7;
    TToolButton* ToolButton10;
    TToolButton* ToolButton11;
    QFrame* Panel3;
    QLabel* Image18;

    // Brand panel of the 0xF0000 layout.
    QFrame* Panel1;
    QFrame* Bevel3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Image17;
    QPushButton* BitBtn3;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QProgressBar* ProgressBar1;
    QLabel* Label1;

    // Brand panel of the 0xA0000 layout.
    QFrame* Panel7;
    QFrame* Bevel2;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QFrame* Panel4;
    QLabel* Image9;
    QLabel* Image10;
    QLabel* Image11;
    QLabel* Image12;
    QLabel* Image13;
    QPushButton* BitBtn18;
    QPushButton* BitBtn19;
    QPushButton* BitBtn20;
    QPushButton* BitBtn21;
    QPushButton* BitBtn22;
    QProgressBar* ProgressBar2;
    QLabel* Label2;

    // The panel that is never shown: text slots and buttons of the logo commands.
    QFrame* Panel2;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* editnomfichier;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QPushButton* BitBtn9;
    QPushButton* BitBtn11;
    QPushButton* BitBtn12;
    QPushButton* BitBtn23;
    QPushButton* BitBtn24;
    QPushButton* BitBtn25;

    // Logo view.
    QFrame* Bevel5;
    QLabel* Image14;
    QLabel* Image15;
    QLabel* Image16;

    TStatusBar* StatusBar1;

    TOpenDialog OpenDialog1;
    TOpenDialog OpenDialog2;
    TOpenDialog OpenDialog3;

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;

    // Made by FormCreate; null when the decoder library could not be prepared or loaded.
    std::unique_ptr<decoder::Mpeg2Decoder> Decoder;
    // Set once the program is closing on a signal: a command showing box after box stops.
    bool closing_ = false;
    // The files later copies handed over that wait to be opened, in the order they came.
    std::vector<std::string> handedFiles_;
    bool handOversOpen_ = false;
    // The logo being decoded; null until the logo view shows one.
    std::unique_ptr<decoder::LogoStream> LogoStream;
    // The decoded logo at its full size, painted into Image16 by the frame painter.
    QImage LogoBitmap;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using Handler = void (TForm1::*)();

    // The slot that runs the handler as one command of the window.
    std::function<void()> Command(Handler handler);

    void CreateToolbar();
    void CreateBrandPanels();
    void CreateTextSlots();
    void CreateHiddenButtons();
    void CreateLogoView();
    void CreateTimers();

    void ForceLayout();
    void ShowAboutBox();
    void DeleteFilesOnClose();
    void OpenChosenFirmware(const std::string& fileName);
    // What Gui shows of the image's GUI layouts, painted in the command's order of steps.
    void PaintGuiPanels(const brandgui::GuiPanels& panels);
    void SelectMarkedBrands(const brandgui::LayoutPanel& panel);
    void ShowMarkPreviews(const brandgui::LayoutPanel& panel);
    // The brand choice: the brand's preview shown, the other previews of its panel hidden.
    void ShowBrandPreview(brandgui::Layout layout, brandgui::Brand brand);
    // The save command of a layout's brand panel.
    void ApplyGui(brandgui::Layout layout);
    // Writes a carried GUI from the package file into the firmware file and reloads it.
    void InstallBrandGui(const brandgui::GuiChunk& slot);
    // The save command of one logo: the slot's picture encoded and written into its chunk.
    void InsertLogo(decoder::Logo logo);
    // The show-logo command of one logo chunk.
    void ShowLogo(const decoder::LogoTarget& target);
    // The decoder library loaded at start-up; velmora::Error when it could not be loaded.
    decoder::Mpeg2Decoder& RequireDecoder();
    // The boot logo step (Timer2) or the radio logo step (Timer1) of the logo view.
    void LogoStep(decoder::Logo logo, QTimer* timer, int nextTag);
    void ResetWindow();
    // Changes the open firmware file as ChangeFile does: `newContent` turns the file's image,
    // read while the file is held, into the bytes written. The window's image becomes those
    // bytes, and Ctrl+Z keeps what it needs to take the change back: the bytes replaced and
    // the bytes written, both of the held file, and `show`, which shows what changed.
    void UndoableChange(
        const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
        std::function<void()> show);
    // Another file is opened: the changes of the last one can no longer be taken back.
    void ForgetUndoneChanges();
    void OpenHandedFilesOnceNoCommandRuns();

    // The exit status of the last encoder run (BitBtn11Click, BitBtn12Click), which the logo
    // insertion reads to judge the encoding: 0 for an encoder that finished.
    int LastEncoderStatus = -1;

    // The changes Ctrl+Z can take back, oldest first, all of the file undoFile_.
    struct UndoStep {
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
        std::function<void()> show;
    };
    std::vector<UndoStep> undoSteps_;
    std::string undoFile_;

    firmware::Image& image_;
    const scratch::Scratch& scratch_;
    Dialogs& dialogs_;
};

}  // namespace velmora::app
