// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowFixture.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiPackages.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using brandgui::Brand;
using brandgui::Layout;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class GuiCommandsTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    QString StatusLine() { return Form().StatusBar1->Panels[1]->text(); }
    QString StateWord() { return Form().StatusBar1->Panels[0]->text(); }

    std::vector<QRadioButton*> Radios() {
        TForm1& f = Form();
        return {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4, f.RadioButton5,
                f.RadioButton6, f.RadioButton7, f.RadioButton8, f.RadioButton9};
    }
    std::vector<QLabel*> VisiblePreviews() {
        TForm1& f = Form();
        std::vector<QLabel*> shown;
        for (QLabel* preview : {f.Image2, f.Image3, f.Image4, f.Image17, f.Image9, f.Image10,
                                f.Image11, f.Image12, f.Image13}) {
            if (preview->isVisible()) shown.push_back(preview);
        }
        return shown;
    }
    std::vector<QRadioButton*> Checked() {
        std::vector<QRadioButton*> checked;
        for (QRadioButton* radio : Radios()) {
            if (radio->isChecked()) checked.push_back(radio);
        }
        return checked;
    }
    bool PackageFileExists() { return std::filesystem::exists(scratchFile("144.gps")); }
};

TEST_F(GuiCommandsTest, ShowsThePanelAndTheInstalledBrandOfEachSample) {
    TForm1& f = Form();
    struct Case {
        std::string family;
        QFrame* panel;
        QWidget* save;
        QWidget* otherSave;
        QRadioButton* radio;
        QLabel* preview;
        Layout layout;
    };
    const Case cases[] = {
        {"alpha", f.Panel7, f.ToolButton11, f.ToolButton10, f.RadioButton7, f.Image11,
         Layout::A0000},
        {"beta", f.Panel1, f.ToolButton10, f.ToolButton11, f.RadioButton4, f.Image3, Layout::F0000},
        {"gamma", f.Panel1, f.ToolButton10, f.ToolButton11, f.RadioButton1, f.Image17,
         Layout::F0000},
        {"delta", f.Panel1, f.ToolButton10, f.ToolButton11, f.RadioButton2, f.Image4,
         Layout::F0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        OpenCopyOf(c.family);
        f.ToolButton12->click();
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_TRUE(c.save->isVisible());
        EXPECT_FALSE(c.otherSave->isVisible());
        EXPECT_TRUE(c.radio->isChecked());
        EXPECT_TRUE(c.preview->isVisible());
        EXPECT_TRUE(f.StatusBar1->isVisible());
        EXPECT_EQ(f.StatusBar1->y(), 222);
        EXPECT_EQ(StateWord(), QStringLiteral("Progress"));
        firmware::Image image;
        firmware::LoadImage(image, SamplePath(c.family));
        EXPECT_EQ(StatusLine().toLatin1().toStdString(), brandgui::GuiStatusLine(image, c.layout));
        EXPECT_TRUE(StatusLine().contains(QStringLiteral("  date = ")));
    }
}

TEST_F(GuiCommandsTest, DoesNothingBeforeAFileAndSaysComingSoonForMaincodeCS) {
    Form().ToolButton12->click();
    EXPECT_FALSE(Form().StatusBar1->isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());

    OpenCopyOf("epsilon");
    Form().ToolButton12->click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("Coming soon...")});
    EXPECT_FALSE(Form().Panel1->isVisible());
}

// Step by step, an image of both layouts ends with both panels and neither save button.
TEST_F(GuiCommandsTest, AnImageOfBothLayoutsShowsBothPanelsAndNoSaveButton) {
    const std::string file = OpenCopyOf("delta");
    std::vector<std::uint8_t> both = ReadFile(file);
    const std::string script = "Script";
    std::copy(script.begin(), script.end(), both.begin() + 0xA0010);
    WriteFile(file, both);
    Form().ToolButton12->click();
    EXPECT_TRUE(Form().Panel1->isVisible());
    EXPECT_TRUE(Form().Panel7->isVisible());
    EXPECT_FALSE(Form().ToolButton10->isVisible());
    EXPECT_FALSE(Form().ToolButton11->isVisible());
}

TEST_F(GuiCommandsTest, TheCondorGuiOfTheA0000LayoutEndsAsCondor) {
    const std::string file = OpenCopyOf("alpha");
    Form().ToolButton12->click();
    Form().RadioButton5->setChecked(true);  // Condor
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Form().ToolButton11->click();
    Form().RadioButton7->setChecked(true);  // another choice, not installed
    Form().ToolButton12->click();
    EXPECT_EQ(Checked(), std::vector<QRadioButton*>{Form().RadioButton5});
    EXPECT_TRUE(Form().Image9->isVisible());
    EXPECT_FALSE(Form().Image11->isVisible());
}

// Every install ends with "Success!!", its own status line, the package file gone, and a
// following Gui that reports the brand.
TEST_F(GuiCommandsTest, InstallsTheChosenBrandInEachLayout) {
    TForm1& f = Form();
    struct Case {
        std::string family;
        QRadioButton* radio;
        QAbstractButton* save;
        Layout layout;
        Brand brand;
    };
    const Case cases[] = {
        {"alpha", f.RadioButton9, f.ToolButton11, Layout::A0000, Brand::Starnet},
        {"alpha", f.RadioButton8, f.ToolButton11, Layout::A0000, Brand::Starsat},
        {"delta", f.RadioButton4, f.ToolButton10, Layout::F0000, Brand::Starsat},
        {"beta", f.RadioButton3, f.ToolButton10, Layout::F0000, Brand::Fte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + std::string(brandgui::NameOf(c.brand)));
        const std::string file = OpenCopyOf(c.family);
        f.ToolButton12->click();
        c.radio->setChecked(true);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        c.save->click();
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(StateWord(), QStringLiteral("Success!!"));
        const brandgui::GuiChunk& slot = *brandgui::FindGuiChunk(c.layout, c.brand);
        EXPECT_EQ(StatusLine().toLatin1().toStdString(),
                  brandgui::GuiStatusLine(image_, c.layout, slot.dateLabel));
        EXPECT_FALSE(PackageFileExists());
        firmware::Image onDisk;
        firmware::LoadImage(onDisk, file);
        EXPECT_EQ(brandgui::DetectedBrand(onDisk, c.layout), c.brand);
        EXPECT_TRUE(std::equal(onDisk.ImageBuffer.begin(), onDisk.ImageBuffer.end(),
                               image_.ImageBuffer.begin()));

        f.RadioButton1->setChecked(true);
        f.RadioButton5->setChecked(true);
        f.ToolButton12->click();
        EXPECT_TRUE(c.radio->isChecked());
    }
}

TEST_F(GuiCommandsTest, NoOrCancelOrNoChoiceLeaveTheFileAsItWas) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    Form().ToolButton12->click();
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        dialogs_.confirmAnswers.push_back(answer);
        Form().ToolButton10->click();
        EXPECT_EQ(ReadFile(file), old);
        EXPECT_FALSE(PackageFileExists());
    }

    // A brand no mark names and no choice made: nothing is written, nothing is said.
    std::vector<std::uint8_t> unknown = old;
    unknown[0xF00E2] = 'x';  // DigiClass's mark
    WriteFile(file, unknown);
    Form().ToolButton12->click();
    Form().RadioButton2->setAutoExclusive(false);
    Form().RadioButton2->setChecked(false);
    Form().RadioButton2->setAutoExclusive(true);
    ASSERT_TRUE(Checked().empty());
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Form().ToolButton10->click();
    EXPECT_EQ(ReadFile(file), unknown);
    EXPECT_FALSE(PackageFileExists());
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(StateWord(), QStringLiteral("Progress"));
}

// The carried GUI package is taken from memory, as velmora-cli takes it: an install leaves
// the scratch directory as it found it.
TEST_F(GuiCommandsTest, AnInstallWritesNothingIntoTheScratchDirectory) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::string> scratchBefore = DirectoryEntries(scratch_);
    Form().ToolButton12->click();
    Form().RadioButton3->setChecked(true);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Form().ToolButton10->click();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(StateWord(), QStringLiteral("Success!!"));
    EXPECT_EQ(brandgui::DetectedBrand(image_, Layout::F0000), Brand::Fte);
    EXPECT_EQ(DirectoryEntries(scratch_), scratchBefore);
}

// The file is replaced on disk between Gui and the save: the save finds it is no longer an
// image of the layout the panel shows and writes nothing.
TEST_F(GuiCommandsTest, TheSaveRefusesAFileThatIsNoLongerAnImageOfThePanelsLayout) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> becomes;
    };
    const std::string text = "not a firmware image\r\n";
    const Case cases[] = {
        {"a text file", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"an image of the 0xA0000 layout", ReadFile(SamplePath("alpha"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = OpenCopyOf("delta");
        Form().ToolButton12->click();
        ASSERT_TRUE(Form().Panel1->isVisible());
        WriteFile(file, c.becomes);
        Form().RadioButton3->setChecked(true);
        dialogs_.errors.clear();
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Form().ToolButton10->click();
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(dialogs_.errors[0].toStdString(),
                  file +
                      " is no longer a firmware image of the 0xF0000 GUI layout; nothing was "
                      "written");
        EXPECT_EQ(ReadFile(file), c.becomes);
        EXPECT_NE(StateWord(), QStringLiteral("Success!!"));
    }
}

}  // namespace
}  // namespace velmora::app::testing
