// SPDX-License-Identifier: GPL-3.0-or-later
// Save a Copy As… (Ctrl+Shift+S): the open file written to a new name, then the copy open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

class SaveCopyTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void SaveCopy(const std::optional<std::string>& name) {
        dialogs_.saveChoices.push_back(name ? std::optional(QString::fromStdString(*name))
                                            : std::nullopt);
        ActionNamed(Window(), "saveCopy")->trigger();
    }
};

// The copy holds the file as it is on disk, is opened, and takes the next change; the file
// it was made from keeps what it held.
TEST_F(SaveCopyTest, WritesTheFileToTheNewNameAndGoesOnWithTheCopy) {
    const std::string file = OpenCopyOf("delta");
    std::vector<std::uint8_t> onDisk = ReadFile(file);
    onDisk[0x1F0000] ^= 0x5A;  // another program's change since the file was opened
    WriteFile(file, onDisk);
    const std::string copy = temp_.file("copy.bin");
    SaveCopy(copy);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(dialogs_.saveDialogProposals.back(),
              QString::fromStdString(temp_.file("delta-copy.bin")));
    EXPECT_EQ(ReadFile(copy), onDisk);
    EXPECT_EQ(image_.CurrentFirmwareFile, copy);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("copy.bin \u2014 Velmora"));

    ActionNamed(Window(), "gui")->trigger();
    BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Fte)->setChecked(true);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::GuiF0000);
    EXPECT_NE(ReadFile(copy), onDisk);
    EXPECT_EQ(ReadFile(file), onDisk);
}

// The open file itself, under its name or a link's, a folder or a FIFO is refused with
// nothing written, and the open file stays open; Cancel does nothing.
TEST_F(SaveCopyTest, NeverWritesOverTheOpenFileNorIntoAFolderOrAFifo) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    const std::string link = temp_.file("link.bin");
    std::filesystem::create_symlink(file, link);
    const std::string fifo = temp_.file("fifo.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> entries = velmora::testing::DirectoryEntries(temp_.path());
    for (const std::string& target : {file, link, temp_.path().string(), fifo}) {
        SCOPED_TRACE(target);
        dialogs_.errors.clear();
        SaveCopy(target);
        EXPECT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(ReadFile(file), original);
        EXPECT_EQ(image_.CurrentFirmwareFile, file);
    }
    dialogs_.errors.clear();
    SaveCopy(std::nullopt);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(image_.CurrentFirmwareFile, file);
    EXPECT_EQ(velmora::testing::DirectoryEntries(temp_.path()), entries);  // nothing beside
}

}  // namespace
}  // namespace velmora::app::testing
