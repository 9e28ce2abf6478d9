// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/window/TStatusBar.h"
#include "app/window/TToolButton.h"
#include "brandgui/GuiKinds.h"
#include "decoder/LogoTargets.h"

class QFrame;
class QLabel;
class QRadioButton;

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
class Mpeg2Decoder;
}  // namespace velmora::decoder

namespace velmora::app {

// The main window. It owns every control, every command and every piece of state that
// outlives a command. The commands are its member functions, one file of app/commands/ per
// command group; a command that runs another calls its member function directly, so that an
// error ends the whole command that started it.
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
    // The brand choice: the brand's preview shown, the other previews of its panel hidden.
    void ShowBrandPreview(brandgui::Layout layout, brandgui::Brand brand);

    // Picture pickers (app/commands/PicturePickers.cpp).
    void ToolButton2Click();
    void ToolButton3Click();

    // Logo replacement (app/commands/LogoInsertion.cpp).
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();

    // Undo (app/commands/UndoCommand.cpp): Ctrl+Z asks "Undo the last change?" and writes
    // the file back as it was before the newest change the window wrote, if the file is
    // still what the window wrote; then shows what changed again and says " Undone".
    void UndoLastChange();

    // Logo view (app/commands/LogoView.cpp): the view that ends on `asked`, the boot logo
    // when it starts over, and one logo cut from the firmware file, decoded and painted.
    void ToolButton9Click();
    void ShowLogoView(decoder::Logo asked);
    void ShowLogo(decoder::Logo logo);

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

    // Logo view.
    QFrame* Bevel5;
    QLabel* Image14;
    QLabel* Image15;
    QLabel* Image16;

    TStatusBar* StatusBar1;

    TOpenDialog OpenDialog1;
    TOpenDialog OpenDialog2;
    TOpenDialog OpenDialog3;

    // Made by FormCreate; null when the decoder library could not be prepared or loaded.
    std::unique_ptr<decoder::Mpeg2Decoder> Decoder;
    // Set once the program is closing on a signal: a command showing box after box stops.
    bool closing_ = false;
    // The files later copies handed over that wait to be opened, in the order they came.
    std::vector<std::string> handedFiles_;
    bool handOversOpen_ = false;
    // The decoded logo at its full size, as Image16 shows it.
    QImage LogoBitmap;
    // The pictures chosen for picture slots 1 (the boot logo) and 2 (the radio logo and the
    // radio background); empty until one is chosen, and again once it is written or the
    // next file is opened.
    std::array<QString, 2> ChosenPictures;
    // The logo the Logo command shows next: the boot logo, then the radio logo, in turn; the
    // boot logo again once Gui has run or another file is opened.
    decoder::Logo NextLogo = decoder::Logo::Boot;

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
    void CreateLogoView();

    void ForceLayout();
    void ShowAboutBox();
    void DeleteFilesOnClose();
    void OpenChosenFirmware(const std::string& fileName);
    // What Gui shows of the image's GUI layouts, painted in the command's order of steps.
    void PaintGuiPanels(const brandgui::GuiPanels& panels);
    void SelectMarkedBrands(const brandgui::LayoutPanel& panel);
    void ShowMarkPreviews(const brandgui::LayoutPanel& panel);
    // The save command of a layout's brand panel.
    void ApplyGui(brandgui::Layout layout);
    // Writes a carried GUI into the firmware file, as velmora-cli's gui install does.
    void InstallBrandGui(const brandgui::GuiChunk& slot);
    // The save command of one logo: the slot's picture encoded and written into its chunk.
    void InsertLogo(decoder::Logo logo);
    // The decoder library loaded at start-up; velmora::Error when it could not be loaded.
    decoder::Mpeg2Decoder& RequireDecoder();
    // The step the logo view ends with: the boot logo or the radio logo, its version line
    // and its jpg and save buttons.
    void LogoStep(decoder::Logo logo);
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
