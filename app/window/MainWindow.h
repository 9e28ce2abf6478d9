// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/window/BrandPanel.h"
#include "app/window/ChunkTable.h"
#include "app/window/FirmwareDocument.h"
#include "app/window/LogoPanel.h"
#include "app/window/ViewArea.h"
#include "app/window/WindowStatusBar.h"
#include "brandgui/GuiKinds.h"
#include "decoder/LogoTargets.h"

class QLabel;
class QAction;
class QToolBar;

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

// What the save action writes: a logo, or the chosen brand's GUI of a layout.
enum class SaveTarget { BootLogo, RadioLogo, RadioBackground, GuiF0000, GuiA0000 };

// The main window. It owns every control, every command and every piece of state that
// outlives a command. The commands are its member functions, one file of app/commands/ per
// command group; a command that runs another calls its member function directly, so that an
// error ends the whole command that started it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window on the process-wide firmware image and runs startUp.
    // `beforeCreate` runs once the controls exist, before startUp shows the about box:
    // what must answer other copies from the first moment on.
    MainWindow(firmware::Image& image, const scratch::Scratch& scratch, Dialogs& dialogs,
               const std::function<void(MainWindow&)>& beforeCreate = {});
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up and close (app/window/MainWindowLifetime.cpp).
    void startUp();
    void closeDown();
    void releaseDecoder();
    // What closing does when a signal ends the program: the scratch files and the decoder
    // library deleted, no dialog shown.
    void closeQuietly();
    // Whether closeQuietly has run: a signal during the start-up leaves the rest of it undone.
    bool closedQuietly() const { return closing_; }

    // Open (app/commands/OpenCommand.cpp).
    void openFirmware();
    // Opens fileName as if the user had chosen it in the Open dialog: the file named on
    // the command line and a file dropped on the window come this way. The name is the
    // file system's bytes, which need not be valid UTF-8.
    void openFile(const std::string& fileName);
    // A file a later copy handed over: opened as openFile does once no command runs, and
    // not before openHandedFilesFromNowOn (the start, with its about box and the file named
    // on the command line, comes first). Files handed over meanwhile are opened in turn by
    // the same command, and what fails of them is told in one error box.
    void handOver(const std::string& fileName);
    void openHandedFilesFromNowOn();

    // Sw (app/commands/SwCommand.cpp).
    void identifyFirmware();
    // Shows one information box per chunk of the image: its name, version and date.
    void listChunks();

    // GUI swap (app/commands/GuiCommands.cpp).
    void showBrandPanel();

    // Chunks (app/commands/ChunkCommands.cpp): the chunk table of the file on disk, in place
    // of the other views; the table is painted again whenever the file changes.
    void showChunkTable();
    void paintChunkTable(std::optional<std::uint32_t> selected = std::nullopt);
    // The selected row's chunk, or its payload, written to a file the user names.
    void extractChunk();
    void extractPayload();
    // A file the user chooses becomes the selected row's chunk's payload, as velmora-cli
    // chunk replace makes it (app/commands/ChunkChanges.cpp).
    void replacePayload();
    // Every wrong CRC of the chain repaired, as velmora-cli fixcrc repairs them, after a box
    // that lists them.
    void repairCrcs();
    // The table compared with another image the user chooses, as velmora-cli diff compares
    // them, until the comparison ends (Esc, or Compare again) or another file is opened
    // (app/commands/ChunkCompare.cpp).
    void compareWith();
    void endComparison();

    // Picture pickers (app/commands/PicturePickers.cpp): the picture of the slot offered,
    // chosen in its dialog or dropped on the logo view, and shown as it will be encoded.
    void choosePicture();
    void choosePictureFile(const QString& fileName);

    // Save: the chosen picture into its logo (app/commands/LogoInsertion.cpp) or the chosen
    // brand's GUI (app/commands/GuiCommands.cpp), by what is offered.
    void save();
    // The jpg action offered for a picture slot, the save action for what it writes; what
    // each is offered for.
    void offerPicture(int slot);
    void offerSave(SaveTarget target);
    int offeredPictureSlot() const { return offeredPictureSlot_; }
    SaveTarget offeredSave() const { return offeredSave_; }

    // Undo (app/commands/UndoCommand.cpp): Ctrl+Z asks "Undo the last change?" and writes
    // the file back as it was before the newest change the window wrote, if the file is
    // still what the window wrote; then shows what changed again and says " Undone".
    void undoLastChange();
    // Redo (Ctrl+Shift+Z): asks "Redo the change undone last?" and writes that change again,
    // if the file is still what the undo wrote; then shows what changed and says " Redone".
    void redoLastChange();

    // Logo view (app/commands/LogoView.cpp): the view that ends on `asked`, the boot logo
    // when it starts over, and one logo cut from the firmware file, decoded and painted.
    void showNextLogo();
    void showLogoView(decoder::Logo asked);
    void showLogo(decoder::Logo logo);

    // The commands (app/window/CommandActions.h) and the toolbar that shows them.
    QAction* openAction;
    QAction* identifyAction;
    QAction* logoAction;
    QAction* guiAction;
    QAction* chunksAction;
    QAction* choosePictureAction;
    QAction* saveAction;
    QAction* undoAction;
    QAction* redoAction;
    // Checkable, remembered in the settings: the logo save encodes the sharpest still that
    // fits instead of the classic encoder's (the logo view's context menu and the save
    // button's menu). Disabled, saying which package it needs, without libavcodec.
    QAction* sharpestLogoAction;
    // Whether the sharpest still can be encoded; asked once, when the logo view first shows.
    std::function<bool()> stillEncoderAvailable;
    // The chunk table's commands (its context menu).
    QAction* extractChunkAction;
    QAction* extractPayloadAction;
    QAction* replacePayloadAction;
    QAction* repairCrcsAction;
    QAction* compareAction;
    QAction* endComparisonAction;
    QToolBar* toolbar;
    QLabel* dish;

    // The views: a brand panel per GUI layout, and the logo view.
    std::array<BrandPanel*, 2> brandPanels;
    BrandPanel& brandPanel(brandgui::Layout layout) const;
    LogoPanel* logoPanel;
    ChunkTable* chunkTable;

    WindowStatusBar* windowStatus;
    // Between the toolbar and the status bar: where the views show.
    ViewArea* viewArea;

    OpenDialogState firmwareDialog;
    // The dialogs of a new payload and of the image compared with.
    OpenDialogState payloadDialog;
    OpenDialogState compareDialog;
    // The file dialogs of picture slots 1 and 2: each remembers where its picture was chosen.
    std::array<OpenDialogState, 2> pictureDialogs;

    // Made by startUp; null when the decoder library could not be prepared or loaded.
    std::unique_ptr<decoder::Mpeg2Decoder> logoDecoder;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using Handler = void (MainWindow::*)();

    // The slot that runs the handler as one command of the window.
    std::function<void()> Command(Handler handler);

    void createToolbar();
    // The commands that read a firmware image are offered for one only.
    void enableImageCommands(bool firmwareImage);
    // Hides what commands have shown below the toolbar, the status bar, and the jpg and save
    // actions: the window is the toolbar again.
    void hideContent();
    // The action's icon and words: its tooltip, and its toolbar button's accessible name.
    void describe(QAction& action, int iconIndex, std::string_view description);
    enum class SaveKind { Any, Logo, Gui };
    // The save action withdrawn when it writes what `kind` names.
    void withdrawSave(SaveKind kind);
    void createViews();
    void extractSelectedChunk(bool payloadOnly);
    // `listed` (a chunk as the table listed it) in `chain`, the file's chain as it is now: the
    // chunk at its offset with every field the table listed and the CRC of its bytes as they
    // were, so that a change or extract chosen from a row never reaches another chunk that
    // another program put there meanwhile. Raises velmora::Error, with the table painted
    // again, when the file no longer holds it.
    const firmware::ChunkEntry& chunkAsListed(const std::vector<firmware::ChunkEntry>& chain,
                                              const firmware::ChunkEntry& listed);
    // The chunk the selected row of the shown table lists, which the file on disk must still
    // hold as listed (chunkAsListed); none without a shown table or a chunk of the open file
    // selected.
    std::optional<firmware::ChunkEntry> selectedChunkAsListed();
    // A chunk change written into the file: on the history as `description`, shown in the
    // table with the chunk at `offset` selected.
    void changeChunks(
        const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
        const QString& description, std::uint32_t offset);
    void hideBrandPanels();
    // Hides every view below the toolbar: the brand panels, the logo view, the chunk table.
    void hideViews();
    void showAboutBox();
    void deleteFilesOnClose();
    void openChosenFirmware(const std::string& fileName);
    // What Gui shows of the image's GUI layouts, painted in the command's order of steps.
    void paintGuiPanels(const brandgui::GuiPanels& panels);
    void selectMarkedBrands(const brandgui::LayoutPanel& panel);
    void showMarkPreviews(const brandgui::LayoutPanel& panel);
    // The save command of a layout's brand panel.
    void installChosenGui(brandgui::Layout layout);
    // Writes a carried GUI into the firmware file, as velmora-cli's gui install does.
    void installGui(const brandgui::GuiChunk& slot);
    // The save command of one logo: the slot's picture encoded and written into its chunk.
    void insertLogo(decoder::Logo logo);
    // The decoder library loaded at start-up; velmora::Error when it could not be loaded.
    decoder::Mpeg2Decoder& requireDecoder();
    void createSharpestLogoAction();
    // Asks stillEncoderAvailable once and disables the sharpest logo without it.
    void offerSharpestLogo();
    // The step the logo view ends with: the boot logo or the radio logo, its version line
    // and its jpg and save buttons.
    void logoStep(decoder::Logo logo);
    void resetWindow();
    void openHandedFilesOnceNoCommandRuns();

    // Set once the program is closing on a signal: a command showing box after box stops.
    bool closing_ = false;
    // The files later copies handed over that wait to be opened, in the order they came.
    std::vector<std::string> handedFiles_;
    bool handOversOpen_ = false;
    int offeredPictureSlot_ = 1;
    SaveTarget offeredSave_ = SaveTarget::BootLogo;
    std::optional<bool> stillEncoderFound_;
    // The image the chunk table is compared with, while it is.
    std::optional<std::string> comparedFile_;
    firmware::Image& image_;
    // The open file, its image (image_) and the changes Ctrl+Z can take back.
    FirmwareDocument* document_;
    const scratch::Scratch& scratch_;
    Dialogs& dialogs_;
};

}  // namespace velmora::app
