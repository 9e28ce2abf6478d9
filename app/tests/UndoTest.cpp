// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+Z in the real window: the changes it wrote, taken back newest first.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <future>
#include <optional>
#include <utility>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/TestJpeg.h"
#include "mpeg2lib/tests/support/TestPictures.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Another program's change of a firmware file, made as every change of Velmora's is made
// (ChangeFile): it holds the file from its start and writes `content` once the window has come
// for the file, so that the window's change waits for it. velmora-cli fixcrc, run while the
// window's confirmation is shown, changes the file this way.
class ChangeWhileTheWindowWaits {
  public:
    ChangeWhileTheWindowWaits(const std::string& file, std::vector<std::uint8_t> content)
        : watch_(::inotify_init1(IN_CLOEXEC)) {
        const std::filesystem::path path(file);
        ::inotify_add_watch(watch_, path.parent_path().c_str(), IN_CLOSE_NOWRITE);
        std::future<void> held = held_.get_future();
        done_ = std::async(std::launch::async, [this, file, name = path.filename().string(),
                                                content = std::move(content)] {
            bool holding = false;
            try {
                ChangeFile(file, [&] {
                    holding = true;
                    held_.set_value();
                    AwaitTheWindow(name);
                    return content;
                });
            } catch (...) {
                if (!holding) held_.set_exception(std::current_exception());
                throw;
            }
        });
        held.get();
    }
    ~ChangeWhileTheWindowWaits() {
        if (done_.valid()) done_.wait();
        ::close(watch_);
    }
    ChangeWhileTheWindowWaits(const ChangeWhileTheWindowWaits&) = delete;
    ChangeWhileTheWindowWaits& operator=(const ChangeWhileTheWindowWaits&) = delete;

    // Waits for the change to be written; raises what it raised.
    void Finish() { done_.get(); }

  private:
    // Until the window has opened and closed the file again: it read the file, or found it
    // locked. A window that never comes is given up on after a generous while.
    void AwaitTheWindow(const std::string& name) const {
        constexpr int kPatienceMs = 30'000;
        alignas(inotify_event) char events[4096];
        pollfd ready{watch_, POLLIN, 0};
        while (::poll(&ready, 1, kPatienceMs) == 1) {
            const ssize_t got = ::read(watch_, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && name == event->name) return;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int watch_;
    std::promise<void> held_;
    std::future<void> done_;
};

class UndoTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        // Shortcuts reach only the active window.
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    void PressCtrlZ() { QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier); }
    void PressCtrlShiftZ() {
        QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QString ChunkLine() { return StatusBarOf(Window())->chunkLine().text(); }

    // Installs a brand's GUI as a user does: Gui, the brand's radio button, save, Yes.
    void InstallGui(brandgui::Brand brand, SaveTarget save) {
        ActionNamed(Window(), "gui")->trigger();
        BrandRadio(Window(), brandgui::Layout::F0000, brand)->setChecked(true);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(save);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    }

    QString StateWord() { return StatusBarOf(Window())->state(); }

    // Another program flips a byte of the file; returns what the file then holds.
    static std::vector<std::uint8_t> ChangedOutside(const std::string& file) {
        std::vector<std::uint8_t> elsewhere = ReadFile(file);
        elsewhere[0x1F0000] ^= 0xFF;
        WriteFile(file, elsewhere);
        return elsewhere;
    }
};

// Two GUI installs are taken back one by one: the file is each time what it was, the panel
// shows the brand it holds again, and the status bar says " Undone".
TEST_F(UndoTest, GuiInstallsAreTakenBackNewestFirst) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    const std::vector<std::uint8_t> starsat = ReadFile(file);
    InstallGui(brandgui::Brand::Fte, SaveTarget::GuiF0000);
    ASSERT_NE(ReadFile(file), starsat);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    EXPECT_EQ(dialogs_.confirmations.back(), QStringLiteral("Undo the last change?"));
    EXPECT_EQ(ReadFile(file), starsat);
    EXPECT_EQ(StateWord(), QStringLiteral(" Undone"));
    EXPECT_TRUE(
        BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Starsat)->isChecked());
    EXPECT_TRUE(
        BrandPreview(Window(), brandgui::Layout::F0000, brandgui::Brand::Starsat)->isVisible());

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_TRUE(BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::DigiClass)
                    ->isChecked());  // DigiClass, as the sample has it
    EXPECT_TRUE(std::equal(original.begin(), original.end(), image_.ImageBuffer.begin()));

    // Nothing left to undo: no question, nothing written.
    const std::size_t asked = dialogs_.confirmations.size();
    PressCtrlZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked);
    EXPECT_TRUE(dialogs_.errors.empty());
}

// The Undo and Redo actions can be used only while there is a change to take, and name it;
// a file opened anew, or changed outside, leaves nothing to take.
TEST_F(UndoTest, UndoAndRedoAreOfferedOnlyWithAChangeToTakeAndNameIt) {
    QAction* undo = ActionNamed(Window(), "undo");
    QAction* redo = ActionNamed(Window(), "redo");
    const auto offered = [&] {
        return std::pair{undo->isEnabled() ? undo->text() : QString(),
                         redo->isEnabled() ? redo->text() : QString()};
    };
    const std::string file = OpenCopyOf("delta");
    EXPECT_EQ(offered(), std::pair(QString(), QString()));
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    EXPECT_EQ(offered(), std::pair(QStringLiteral("Undo Starsat GUI installed"), QString()));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    EXPECT_EQ(offered(), std::pair(QString(), QStringLiteral("Redo Starsat GUI installed")));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlShiftZ();
    EXPECT_EQ(offered(), std::pair(QStringLiteral("Undo Starsat GUI installed"), QString()));

    // Refused on a file another program changed: the history is gone with it.
    ChangedOutside(file);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(offered(), std::pair(QString(), QString()));

    dialogs_.errors.clear();
    InstallGui(brandgui::Brand::Fte, SaveTarget::GuiF0000);
    OpenCopyOf("beta");
    EXPECT_EQ(offered(), std::pair(QString(), QString()));
}

TEST_F(UndoTest, NoKeepsTheChangeAndOpenOfAnotherFileEndsTheHistory) {
    const std::string file = OpenCopyOf("delta");
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    const std::vector<std::uint8_t> changed = ReadFile(file);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    PressCtrlZ();
    EXPECT_EQ(ReadFile(file), changed);

    OpenCopyOf("beta");
    const std::size_t asked = dialogs_.confirmations.size();
    PressCtrlZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked);
    EXPECT_EQ(ReadFile(file), changed);
}

// Another program changed the file since: the undo is refused, the file keeps that change,
// and the history is gone.
TEST_F(UndoTest, AFileChangedOutsideIsNotUndone) {
    const std::string file = OpenCopyOf("delta");
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    InstallGui(brandgui::Brand::Fte, SaveTarget::GuiF0000);
    const std::vector<std::uint8_t> elsewhere = ChangedOutside(file);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(),
              file + " was changed outside Velmora; nothing was undone.");
    EXPECT_EQ(ReadFile(file), elsewhere);
    const std::size_t asked = dialogs_.confirmations.size();
    PressCtrlZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked);
}

// Another program held the file while the save's confirmation was shown and changed it while
// the save waited for it: the save is written over that change, and Ctrl+Z takes back the
// save alone; the other program's change stays.
TEST_F(UndoTest, UndoKeepsAChangeMadeWhileTheSaveWaitedForTheFile) {
    const std::string file = OpenCopyOf("delta");
    std::vector<std::uint8_t> elsewhere = ReadFile(file);
    elsewhere[0x1F0000] ^= 0xFF;
    std::optional<ChangeWhileTheWindowWaits> other;
    dialogs_.whileConfirming = [&] { other.emplace(file, elsewhere); };
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    dialogs_.whileConfirming = {};
    ASSERT_TRUE(other.has_value());
    other->Finish();
    const std::vector<std::uint8_t> saved = ReadFile(file);
    ASSERT_NE(saved, elsewhere);
    EXPECT_EQ(saved[0x1F0000], elsewhere[0x1F0000]);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(ReadFile(file), elsewhere);
    EXPECT_EQ(StateWord(), QStringLiteral(" Undone"));
    EXPECT_TRUE(std::equal(elsewhere.begin(), elsewhere.end(), image_.ImageBuffer.begin()));
}

// A logo replacement is taken back too: the old still, Length and CRC, and the logo view
// shows the old logo.
TEST_F(UndoTest, ALogoReplacementIsTakenBack) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    const std::string picture = temp_.file("picture.jpg");
    WriteFile(picture, logo::testing::QuadrantJpeg(720, 576));
    PickPicture(1, picture);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::BootLogo);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    ASSERT_NE(ReadFile(file), original);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(StateWord(), QStringLiteral(" Undone"));
    EXPECT_EQ(ChunkLine(), QStringLiteral("Undone: boot logo replaced"));
    EXPECT_LT(PaintedLogoDifferenceFrom((std::filesystem::path(SamplePath("delta")).parent_path() /
                                         "stills" / "bootlogo.jpg")
                                            .string()),
              mpeg2lib::testing::kEncodingLoss);
}

// Ctrl+Shift+Z writes the change undone last again, after its question, and says so; a new
// change after an undo leaves nothing to redo.
TEST_F(UndoTest, RedoWritesTheUndoneChangeAgain) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    const std::vector<std::uint8_t> starsat = ReadFile(file);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    EXPECT_EQ(ChunkLine(), QStringLiteral("Undone: Starsat GUI installed"));

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    PressCtrlShiftZ();
    EXPECT_EQ(dialogs_.confirmations.back(), QStringLiteral("Redo the change undone last?"));
    EXPECT_EQ(ReadFile(file), original);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlShiftZ();
    EXPECT_EQ(ReadFile(file), starsat);
    EXPECT_EQ(StateWord(), QStringLiteral(" Redone"));
    EXPECT_EQ(ChunkLine(), QStringLiteral("Redone: Starsat GUI installed"));
    EXPECT_TRUE(
        BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Starsat)->isChecked());
    EXPECT_TRUE(std::equal(starsat.begin(), starsat.end(), image_.ImageBuffer.begin()));

    const std::size_t asked = dialogs_.confirmations.size();
    PressCtrlShiftZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    InstallGui(brandgui::Brand::Fte, SaveTarget::GuiF0000);
    const std::vector<std::uint8_t> fte = ReadFile(file);
    PressCtrlShiftZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked + 2);
    EXPECT_EQ(ReadFile(file), fte);
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A file another program changed after the undo is not redone over: it keeps that change,
// and the history is gone.
TEST_F(UndoTest, AFileChangedOutsideIsNotRedone) {
    const std::string file = OpenCopyOf("delta");
    InstallGui(brandgui::Brand::Starsat, SaveTarget::GuiF0000);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlZ();
    std::vector<std::uint8_t> elsewhere = ReadFile(file);
    elsewhere[0x1F0000] ^= 0xFF;
    WriteFile(file, elsewhere);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    PressCtrlShiftZ();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(),
              file + " was changed outside Velmora; nothing was redone.");
    EXPECT_EQ(ReadFile(file), elsewhere);
    const std::size_t asked = dialogs_.confirmations.size();
    PressCtrlShiftZ();
    PressCtrlZ();
    EXPECT_EQ(dialogs_.confirmations.size(), asked);
}

}  // namespace
}  // namespace velmora::app::testing
