// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

namespace stills = mpeg2lib::testing;

using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Drives the window's Open command, along with the other ways a file gets in: a drop, a file given
// at the start and a file handed over by a later copy. Each test starts with a fresh window and no
// file open, feeds it files written to a temporary directory or the samples, and then reads the
// result from the shared image, the window's controls and the recorded dialogs. Scripted answers
// have to be queued before the action that asks for them is triggered. Since a successful open
// resets the window, state that a test wants to see kept is set up after the last such open.
class OpenCommandTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    // Chooses the file in the Open dialog.
    void Open(const std::string& file) {
        // The answer is queued first, because triggering the action runs the dialog, which takes
        // it from the queue.
        dialogs_.fileChoices.push_back(QString::fromStdString(file));
        ActionNamed(Window(), "open")->trigger();
    }

    // The order is identify, logo, gui, the same as in the expected vectors below, so one
    // comparison covers the three commands.
    std::vector<bool> ImageCommandsEnabled() {
        return {ActionNamed(Window(), "identify")->isEnabled(),
                ActionNamed(Window(), "logo")->isEnabled(),
                ActionNamed(Window(), "gui")->isEnabled()};
    }

    // A copy of the delta sample with one byte changed.
    std::string DeltaWithByteChanged(std::size_t at) {
        std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(SamplePath("delta"));
        // Flipping one bit makes the byte differ from the sample whatever its value, and the file
        // keeps its length: 0x61 becomes 0x41, for instance. An offset past the end throws from
        // at() instead of writing outside the vector.
        bytes.at(at) ^= 0x20;
        // Each call writes the same file name, so a second call replaces the file made by the
        // first.
        const std::string file = temp_.file("changed.bin");
        WriteFile(file, bytes);
        return file;
    }

    const std::vector<bool> allEnabled_{true, true, true};
    const std::vector<bool> allDisabled_{false, false, false};
};

// The families are opened one after the other in the same window, so from the second on each file
// has to replace the image of the one before.
TEST_F(OpenCommandTest, EverySampleFamilyLoadsAndKeepsItsCommands) {
    for (const char* family : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        SCOPED_TRACE(family);
        const std::string sample = SamplePath(family);
        Open(sample);
        EXPECT_EQ(image_.CurrentFirmwareFile, sample);
        EXPECT_EQ(image_.ImageLength, std::filesystem::file_size(sample));
        EXPECT_EQ(ImageCommandsEnabled(), allEnabled_);
    }
    // One title is recorded for each of the five opens: the dialog was asked once per file.
    EXPECT_EQ(dialogs_.openDialogTitles.size(), 5u);
    EXPECT_EQ(dialogs_.openDialogTitles[0], QStringLiteral("OpenFirmware"));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(OpenCommandTest, FileThatIsNoFirmwareImageIsLoadedAndDisablesSwLogoGuiSilently) {
    struct Case {
        const char* name;
        // The file is made only when its case runs. The three changed copies share one file name,
        // so making them all up front would leave just the last one to be tested.
        std::function<std::string()> make;
    };
    const Case cases[] = {
        {"empty file",
         [&] {
             WriteFile(temp_.file("empty.bin"), "");
             return temp_.file("empty.bin");
         }},
        // The rest of the previous image must not count: its main code chunk is gone.
        {"first 100 bytes of a firmware image",
         [&] {
             std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(SamplePath("delta"));
             bytes.resize(100);
             WriteFile(temp_.file("short.bin"), bytes);
             return temp_.file("short.bin");
         }},
        {"bootloader name changed", [&] { return DeltaWithByteChanged(0x10); }},
        {"SMT changed", [&] { return DeltaWithByteChanged(0x22); }},
        {"maincode name changed", [&] { return DeltaWithByteChanged(0x10017); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening the sample turns the commands on again before each case. Without it, the
        // second case would start with them already disabled and would prove nothing.
        Open(SamplePath("delta"));
        ASSERT_EQ(ImageCommandsEnabled(), allEnabled_);
        const std::string file = c.make();
        Open(file);
        EXPECT_EQ(ImageCommandsEnabled(), allDisabled_);
        EXPECT_EQ(image_.CurrentFirmwareFile, file);
        // The length has to follow the new file even when it is shorter than the last image: 0 for
        // the empty file, 100 for the cut one.
        EXPECT_EQ(image_.ImageLength, std::filesystem::file_size(file));
    }
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(OpenCommandTest, FileThatCannotBeReadIsReportedAndChangesNothing) {
    const std::string oversized = temp_.file("oversized.bin");
    // One byte over the capacity is the smallest size that has to be refused.
    WriteFile(oversized, std::vector<std::uint8_t>(firmware::ImageCapacity + 1, 0));
    const std::string directory = temp_.file("folder.bin");
    std::filesystem::create_directory(directory);
    const std::string dangling = temp_.file("dangling.bin");
    // The link's target is never created, so the link itself exists but reading through it fails.
    std::filesystem::create_symlink(temp_.file("gone.bin"), dangling);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"missing file", temp_.file("missing.bin")},
        {"directory", directory},
        {"dangling link", dangling},
        {"oversized file", oversized},
    };
    // Start from a loaded file that is no firmware image and a visible status bar, so
    // that any change shows.
    const std::string loaded = temp_.file("small.bin");
    WriteFile(loaded, std::vector<std::uint8_t>(100, 0x55));
    Open(loaded);
    // Shown only after the open above, since a successful open hides the status bar. If it is
    // still visible later, the refused file did not reset the window.
    StatusBarOf(Window())->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of one below belongs to this file alone.
        dialogs_.errors.clear();
        Open(c.file);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(c.file)))
            << dialogs_.errors[0].toStdString();
        EXPECT_EQ(image_.CurrentFirmwareFile, loaded);
        EXPECT_EQ(image_.ImageLength, 100u);
        // This is the last byte of the loaded 100. The oversized file is all zeros, so a partial
        // read of it into the buffer would show here as 0.
        EXPECT_EQ(image_.ImageBuffer[99], 0x55);
        EXPECT_EQ(ImageCommandsEnabled(), allDisabled_);
        EXPECT_TRUE(StatusBarOf(Window())->isVisible());
        EXPECT_EQ(Window().windowTitle(), QStringLiteral("small.bin \u2014 Velmora"));
    }
}

// The window writes into the open file in place: its title names the file from the first
// Open on, before that it is the program's caption.
TEST_F(OpenCommandTest, TheTitleNamesTheOpenFile) {
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velmora "));
    const std::string file = OpenCopyOf("delta");
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("delta.bin \u2014 Velmora"));
    Open(SamplePath("alpha"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("alpha.bin \u2014 Velmora"));
}

TEST_F(OpenCommandTest, CancelChangesNothing) {
    Open(SamplePath("alpha"));
    // Opened after a real image, so the commands have gone from enabled to disabled, and a cancel
    // that brought the earlier state back would be noticed.
    const std::string small = temp_.file("small.bin");
    WriteFile(small, "not a firmware image");
    Open(small);
    StatusBarOf(Window())->show();
    // Radio differs from the Boot that an open sets, and the scratch file written next would be
    // deleted by an open. Both therefore tell a cancel from a reset.
    LogoCommands(Window()).setNextLogo(decoder::Logo::Radio);
    WriteFile(scratchFile("061.jpg"), "picture");

    // An empty choice stands for a dialog closed without picking a file.
    dialogs_.fileChoices.push_back(std::nullopt);
    ActionNamed(Window(), "open")->trigger();

    EXPECT_EQ(image_.CurrentFirmwareFile, small);
    EXPECT_EQ(image_.ImageLength, 20u);
    EXPECT_EQ(ImageCommandsEnabled(), allDisabled_);
    EXPECT_TRUE(StatusBarOf(Window())->isVisible());
    EXPECT_EQ(LogoCommands(Window()).nextLogo(), decoder::Logo::Radio);
    EXPECT_TRUE(std::filesystem::exists(scratchFile("061.jpg")));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(OpenCommandTest, OpenResetsTheWindow) {
    MainWindow& form = Window();
    const std::vector<QWidget*> reset{
        StatusBarOf(form),
        BrandPreview(form, brandgui::Layout::F0000, brandgui::Brand::Fte),
        BrandPreview(form, brandgui::Layout::F0000, brandgui::Brand::Starsat),
        BrandPreview(form, brandgui::Layout::F0000, brandgui::Brand::DigiClass),
        BrandPreview(form, brandgui::Layout::A0000, brandgui::Brand::Condor),
        BrandPreview(form, brandgui::Layout::A0000, brandgui::Brand::DigiClass),
        BrandPreview(form, brandgui::Layout::A0000, brandgui::Brand::Fte),
        BrandPreview(form, brandgui::Layout::A0000, brandgui::Brand::Starnet),
        BrandPreview(form, brandgui::Layout::A0000, brandgui::Brand::Starsat),
        PicturePreview(form, 2),
        PicturePreview(form, 1),
        LogoPicture(form),
        BrandPanelOf(form, brandgui::Layout::F0000),
        BrandPanelOf(form, brandgui::Layout::A0000),
        LogoFrame(form)};
    // Everything is made visible first, so that a control found hidden afterwards was hidden by
    // the open.
    for (QWidget* control : reset) control->show();
    PickPicture(1, stills::SampleStills()[0].picture);
    PickPicture(2, stills::SampleStills()[1].picture);
    LogoCommands(form).offerPicture(2);
    OfferSave(SaveTarget::RadioLogo);
    LogoCommands(form).setNextLogo(decoder::Logo::Radio);

    Open(SamplePath("delta"));

    for (QWidget* control : reset) {
        // isVisibleTo leaves the form's own visibility out of the answer but counts hidden parents
        // below it: a preview inside a hidden panel is not visible to the form.
        EXPECT_FALSE(control->isVisibleTo(&form)) << control->metaObject()->className();
    }
    EXPECT_FALSE(ActionNamed(form, "choosePicture")->isVisible());
    EXPECT_FALSE(ActionNamed(form, "save")->isVisible());
    EXPECT_TRUE(LogoCommands(form).chosenPicture(1).isEmpty());
    EXPECT_TRUE(LogoCommands(form).chosenPicture(2).isEmpty());
    EXPECT_EQ(LogoCommands(form).nextLogo(), decoder::Logo::Boot);
    // The Condor preview of the 0xF0000 panel keeps its visibility.
    EXPECT_TRUE(BrandPreview(form, brandgui::Layout::F0000, brandgui::Brand::Condor)
                    ->isVisibleTo(BrandPanelOf(form, brandgui::Layout::F0000)));
    // With the content hidden the window is the toolbar again.
    EXPECT_EQ(form.size(), QSize(433, 45));
}

TEST_F(OpenCommandTest, OpenDeletesTheScratchFilesButKeepsTheDecoderLibrary) {
    for (const std::string_view name : scratch::ScratchFiles) {
        WriteFile(scratchFile(name), "left over");
    }
    Open(SamplePath("delta"));
    // The whole directory listing is compared, so a scratch file left behind fails the test just
    // as a deleted library does.
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"mpeg2lib.dll"});
}

TEST_F(OpenCommandTest, SwLogoGuiFollowTheFileAlsoWhenTheScratchDirectoryIsRefused) {
    const std::string notFirmware = temp_.file("small.bin");
    WriteFile(notFirmware, "not a firmware image");
    const std::filesystem::path link = temp_.path() / "scratch-link";
    // The link leads to the real scratch directory, which has owner-only permissions in that case,
    // so the link is the one reason left for a refusal.
    std::filesystem::create_directory_symlink(scratch_, link);
    struct Case {
        const char* name;
        std::filesystem::perms mode;
        std::string scratchSetting;
    };
    const Case cases[] = {
        {"writable by others", std::filesystem::perms::all, scratch_.string()},
        {"symbolic link", std::filesystem::perms::owner_all, link.string()},
    };
    // This order takes the commands from disabled to enabled and back while the scratch directory
    // is being refused.
    const std::pair<std::string, std::vector<bool>> opens[] = {
        {notFirmware, allDisabled_},
        {SamplePath("delta"), allEnabled_},
        {notFirmware, allDisabled_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::permissions(scratch_, c.mode);
        // The permissions and the variable have to be in place before the scratch directory is
        // decided from the environment below.
        const scratch::ScopedEnv setting("VELMORA_SCRATCH_DIR", c.scratchSetting);
        // As a program started with this setting decides it.
        *windowScratch_ = scratch::Scratch::FromEnvironment();
        for (const auto& [file, commands] : opens) {
            SCOPED_TRACE(file);
            dialogs_.errors.clear();
            Open(file);
            // The file is loaded and the refusal is shown.
            EXPECT_EQ(image_.CurrentFirmwareFile, file);
            EXPECT_EQ(ImageCommandsEnabled(), commands);
            ASSERT_EQ(dialogs_.errors.size(), 1u);
            // The message names the path as it was set: for the link that is the link's own path,
            // not the directory it leads to.
            EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(c.scratchSetting)))
                << dialogs_.errors[0].toStdString();
        }
        // Takes the write permission for others away again, so the next case is not refused for
        // the previous case's reason.
        std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all);
    }
}

TEST_F(OpenCommandTest, FileGivenAtStartOpensWithoutTheDialog) {
    Window().openFile(SamplePath("beta"));
    EXPECT_EQ(image_.CurrentFirmwareFile, SamplePath("beta"));
    // The dialog's file name follows too, although the dialog was never shown.
    EXPECT_EQ(OpenCommands(Window()).firmwareDialog().FileName,
              QString::fromStdString(SamplePath("beta")));
    EXPECT_EQ(ImageCommandsEnabled(), allEnabled_);
    EXPECT_TRUE(dialogs_.openDialogTitles.empty());

    // A failing file is reported once, and the file opened before it stays the current one.
    Window().openFile(temp_.file("missing.bin"));
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(image_.CurrentFirmwareFile, SamplePath("beta"));
}

TEST_F(OpenCommandTest, DroppedFirmwareFileOpens) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(SamplePath("gamma")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared before sending, so an accepted event can only have been accepted by the
    // window.
    enter.ignore();
    QCoreApplication::sendEvent(&Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&Window(), &drop);

    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(image_.CurrentFirmwareFile, SamplePath("gamma"));
    EXPECT_EQ(ImageCommandsEnabled(), allEnabled_);
}

TEST_F(OpenCommandTest, DroppedTextIsRefused) {
    QMimeData text;
    // The text is the path of a sample that would open if dropped as a URL, so the kind of data is
    // what makes the difference.
    text.setText(QString::fromStdString(SamplePath("gamma")));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&Window(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // The drop is sent even though the enter was refused, to check that the drop handler does not
    // open the text by itself.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&Window(), &drop);
    EXPECT_TRUE(image_.CurrentFirmwareFile.empty());
}

// A file a later copy hands over while the about box of the start is shown is opened once the
// box is closed, not dropped.
TEST_F(OpenCommandTest, AFileHandedOverDuringTheAboutBoxOpensAfterIt) {
    // The window made by SetUp goes first, because this test has to watch another one being
    // constructed, and the scratch object it was given is replaced below.
    window_.reset();
    dialogs_.modalWindows.clear();
    const std::string file = temp_.file("delta.bin");
    WriteFile(file, velmora::testing::ReadFile(SamplePath("delta")));
    // The about box runs inside the constructor, before window_ is assigned, so the callback
    // reaches the new window through this pointer, which the constructor's last argument fills in.
    MainWindow* created = nullptr;
    dialogs_.whileModal = [&] {
        if (created != nullptr && image_.CurrentFirmwareFile.empty()) created->handOver(file);
        EXPECT_TRUE(image_.CurrentFirmwareFile.empty());  // not while the box is shown
    };
    windowScratch_.emplace(scratch::Scratch::FromEnvironment());
    window_ = std::make_unique<MainWindow>(image_, *windowScratch_, dialogs_,
                                           [&](MainWindow& window) { created = &window; });
    // Removed before any file is opened, because the callback expects that none is.
    dialogs_.whileModal = nullptr;
    EXPECT_EQ(dialogs_.modalWindows.size(), 1u);
    // The start ends with the file named on the command line; the handed file comes after.
    EXPECT_TRUE(image_.CurrentFirmwareFile.empty());
    Window().openFile(SamplePath("gamma"));
    // Files handed over wait until this call. Had the file been opened earlier or dropped, gamma,
    // opened just above, would be the current file now.
    Window().openHandedFilesFromNowOn();
    EXPECT_EQ(image_.CurrentFirmwareFile, file);
}

// Thirty missing files handed over while a command waits on its dialog give one error box
// naming them all, after the command; a good file handed over among them is opened.
TEST_F(OpenCommandTest, FailingHandOversInARowGiveOneBox) {
    OpenCopyOf("delta");
    ActionNamed(Window(), "gui")->trigger();
    const std::string good = temp_.file("gamma.bin");
    WriteFile(good, velmora::testing::ReadFile(SamplePath("gamma")));
    // Runs while the save waits for its confirmation, so all 31 files arrive in the middle of a
    // command, the good one last.
    dialogs_.whileConfirming = [&] {
        for (int i = 0; i < 30; ++i) Window().handOver(temp_.file("missing" + std::to_string(i)));
        Window().handOver(good);
    };
    dialogs_.errors.clear();
    // With No the command ends without installing anything, and the waiting files get their turn.
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    Save(SaveTarget::GuiF0000);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    const QStringList lines = dialogs_.errors[0].split(QLatin1Char('\n'));
    // One line for each missing file, numbered 0 to 29; the good file adds none. The last line
    // names missing29, so the order of arrival is kept.
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[29].toStdString(),
              "Cannot read " + temp_.file("missing29") + ": No such file or directory");
    EXPECT_EQ(image_.CurrentFirmwareFile, good);
}

}  // namespace
}  // namespace velmora::app::testing
