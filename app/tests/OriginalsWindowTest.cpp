// SPDX-License-Identifier: GPL-3.0-or-later
// The store of originals seen from the window: every change keeps the file's original first,
// Revert to Original writes it back, and Check Before Flashing checks against it.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "originals/OriginalStore.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

class OriginalsWindowTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void InstallGui(brandgui::Brand brand) {
        ActionNamed(Window(), "gui")->trigger();
        BrandRadio(Window(), brandgui::Layout::F0000, brand)->setChecked(true);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(SaveTarget::GuiF0000);
    }
    QAction* Revert() { return ActionNamed(Window(), "revertToOriginal"); }
};

// Two changes, then Revert: the file is the dump as it was opened, the change is undone by
// Ctrl+Z, and Revert is offered only while the file is not its original.
TEST_F(OriginalsWindowTest, RevertWritesTheOriginalBackAsAStepOfTheHistory) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    EXPECT_FALSE(Revert()->isEnabled()) << "the store knows nothing yet";
    InstallGui(brandgui::Brand::Fte);
    InstallGui(brandgui::Brand::Starsat);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    const std::vector<std::uint8_t> changed = ReadFile(file);
    ASSERT_NE(changed, original);
    EXPECT_TRUE(Revert()->isEnabled());

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Revert()->trigger();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_TRUE(dialogs_.confirmations.back().startsWith(
        QStringLiteral("Write the original of delta.bin back")));
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_FALSE(Revert()->isEnabled());
    EXPECT_EQ(ActionNamed(Window(), "undo")->text(), QStringLiteral("Undo original written back"));

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    ActionNamed(Window(), "undo")->trigger();
    EXPECT_EQ(ReadFile(file), changed);
    EXPECT_TRUE(Revert()->isEnabled());
}

// Reopened in a later session, the file's original is still known.
TEST_F(OriginalsWindowTest, TheOriginalIsKnownInTheNextSessionAndFromAnotherChangedFile) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    InstallGui(brandgui::Brand::Fte);
    const std::vector<std::uint8_t> changed = ReadFile(file);
    window_.reset();
    Start();
    dialogs_.fileChoices.push_back(QString::fromStdString(file));
    ActionNamed(Window(), "open")->trigger();
    EXPECT_TRUE(Revert()->isEnabled());
    // Check Before Flashing checks against the kept original, asking for no file.
    ActionNamed(Window(), "checkBeforeFlashing")->trigger();
    ASSERT_EQ(dialogs_.informations.size(), 1u);
    EXPECT_TRUE(dialogs_.informations[0].contains(QStringLiteral("FAILED  gui")))
        << dialogs_.informations[0].toStdString();
    EXPECT_EQ(ReadFile(file), changed);
}

// Another program changes the file while Revert asks: nothing is written. A store of
// originals that cannot be written refuses every change, with the file untouched.
TEST_F(OriginalsWindowTest, NothingIsWrittenOverAnotherProgramsChangeOrWithoutAStore) {
    const std::string file = OpenCopyOf("delta");
    InstallGui(brandgui::Brand::Fte);
    std::vector<std::uint8_t> outside = ReadFile(file);
    outside[0x1F0000] ^= 0xFF;
    dialogs_.whileConfirming = [&] { WriteFile(file, outside); };
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Revert()->trigger();
    dialogs_.whileConfirming = {};
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(),
              file + " was changed outside Velmora since it was read; nothing was written.");
    EXPECT_EQ(ReadFile(file), outside);

    const std::string other = OpenCopyOf("beta");
    const std::vector<std::uint8_t> betaBytes = ReadFile(other);
    const std::filesystem::path store = temp_.path() / "data" / "velmora";
    std::filesystem::remove_all(store);
    std::filesystem::create_directories(temp_.path() / "elsewhere");
    std::filesystem::create_directory_symlink(temp_.path() / "elsewhere", store);
    dialogs_.errors.clear();
    InstallGui(brandgui::Brand::Fte);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(
        (temp_.path() / "data" / "velmora").string() + ": it is a symbolic link")))
        << dialogs_.errors[0].toStdString();
    EXPECT_EQ(ReadFile(other), betaBytes);
}

}  // namespace
}  // namespace velmora::app::testing
