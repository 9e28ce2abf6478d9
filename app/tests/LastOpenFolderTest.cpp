// SPDX-License-Identifier: GPL-3.0-or-later
// The Open dialog of a new run starts in the folder of the file the last run opened.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <functional>
#include <string>

#include "app/instance/InstanceStore.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/TestJpeg.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class LastOpenFolderTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    // A copy of the delta sample in its own folder under the test's folder.
    std::string SampleIn(const std::string& folder) {
        std::filesystem::create_directories(temp_.path() / folder);
        const std::string file = (temp_.path() / folder / "delta.bin").string();
        WriteFile(file, ReadFile(SamplePath("delta")));
        return file;
    }

    QString Folder(const std::string& folder) {
        return QString::fromStdString((temp_.path() / folder).string());
    }

    // The window closed and made again, as the next run of the program makes it.
    void NextRun() {
        window_.reset();
        Start();
    }

    // Clicks Open, cancels the dialog and returns where it was asked to start.
    QString OpenDialogStart() {
        dialogs_.fileChoices.push_back(std::nullopt);
        ActionNamed(Window(), "open")->trigger();
        EXPECT_FALSE(dialogs_.openDialogStarts.empty());
        return dialogs_.openDialogStarts.empty() ? QString() : dialogs_.openDialogStarts.back();
    }
};

TEST_F(LastOpenFolderTest, TheNextRunStartsInTheFolderOfTheFileOpenedLast) {
    // Before any file was opened the dialog starts where it always did: the working folder.
    EXPECT_EQ(OpenDialogStart(), QString());

    struct Case {
        const char* name;
        std::function<void(MainWindow&, const std::string&)> open;
    };
    const Case cases[] = {
        {"chosen in the Open dialog",
         [this](MainWindow& form, const std::string& file) {
             dialogs_.fileChoices.push_back(QString::fromStdString(file));
             ActionNamed(form, "open")->trigger();
         }},
        {"named on the command line",
         [](MainWindow& form, const std::string& file) { form.openFile(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string("firmware ") + c.name;
        const std::string file = SampleIn(folder);
        c.open(Window(), file);
        ASSERT_EQ(image_.CurrentFirmwareFile, file);
        // In the same run the dialog starts at the file itself.
        EXPECT_EQ(OpenDialogStart(), QString::fromStdString(file));

        NextRun();
        EXPECT_EQ(OpenDialogStart(), Folder(folder));
    }
    // The folder is kept in the program's settings file.
    const QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("OpenDialog/LastFolder")).toString(),
              Folder("firmware named on the command line"));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(LastOpenFolderTest, AFileThatCouldNotBeOpenedLeavesTheFolderAsItWas) {
    Window().openFile(SampleIn("good"));
    std::filesystem::create_directories(temp_.path() / "other");
    Window().openFile((temp_.path() / "other" / "missing.bin").string());
    ASSERT_EQ(dialogs_.errors.size(), 1u);

    NextRun();
    EXPECT_EQ(OpenDialogStart(), Folder("good"));
}

TEST_F(LastOpenFolderTest, AFolderThatIsGoneStartsTheDialogWhereItStartsWithoutOne) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> remove;
    };
    const Case cases[] = {
        {"deleted",
         [](const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }},
        {"replaced by a file",
         [](const std::filesystem::path& folder) {
             std::filesystem::remove_all(folder);
             WriteFile(folder.string(), "not a folder");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window().openFile(SampleIn("kept"));
        NextRun();
        ASSERT_EQ(OpenDialogStart(), Folder("kept"));

        c.remove(temp_.path() / "kept");
        NextRun();
        EXPECT_EQ(OpenDialogStart(), QString());
        std::filesystem::remove_all(temp_.path() / "kept");
    }
}

// The picture dialog of the next run starts in the folder of the picture chosen last.
TEST_F(LastOpenFolderTest, ThePictureDialogOfTheNextRunStartsWhereThePictureWasChosen) {
    std::filesystem::create_directories(temp_.path() / "pictures");
    const std::string picture = (temp_.path() / "pictures" / "logo.jpg").string();
    WriteFile(picture, logo::testing::QuadrantJpeg(64, 48));
    PickPicture(1, picture);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();

    NextRun();
    for (const int slot : {1, 2}) {
        dialogs_.fileChoices.push_back(std::nullopt);
        LogoCommands(Window()).offerPicture(slot);
        ActionNamed(Window(), "choosePicture")->trigger();
        EXPECT_EQ(dialogs_.openDialogStarts.back(), Folder("pictures")) << "slot " << slot;
    }
    // The firmware's folder is a setting of its own.
    EXPECT_EQ(OpenDialogStart(), QString());
}

}  // namespace
}  // namespace velmora::app::testing
