// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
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

// Drives the window's "gui" and "save" actions as a user would and checks what they leave behind:
// the panel and radio button shown, the status bar, the file on disk and the image in memory. A
// test opens a copy of a sample, triggers "gui" to detect layout and brand, may choose another
// radio button, queues the answer to the question and then saves. The answer has to be queued
// before the save, because the question is asked while the save runs. Errors and messages are
// collected in dialogs_, which lasts for the whole test.
class GuiCommandsTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    QString StatusLine() { return StatusBarOf(Window())->chunkLine().text(); }
    QString StateWord() { return StatusBarOf(Window())->state(); }

    // The buttons of both layouts, in the order of kBrandButtons.
    std::vector<QRadioButton*> Radios() {
        std::vector<QRadioButton*> radios;
        for (const BrandButton& row : kBrandButtons) {
            radios.push_back(BrandRadio(Window(), row.layout, row.brand));
        }
        return radios;
    }
    std::vector<QLabel*> VisiblePreviews() {
        std::vector<QLabel*> shown;
        for (const BrandButton& row : kBrandButtons) {
            QLabel* preview = BrandPreview(Window(), row.layout, row.brand);
            if (preview->isVisible()) shown.push_back(preview);
        }
        return shown;
    }
    // Looks at both panels, so comparing the result with a list of one button also proves that
    // nothing is checked in the other panel.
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
    MainWindow& f = Window();
    struct Case {
        std::string family;
        QFrame* panel;
        SaveTarget save;
        QRadioButton* radio;
        QLabel* preview;
        Layout layout;
    };
    const Case cases[] = {
        {"alpha", BrandPanelOf(f, brandgui::Layout::A0000), SaveTarget::GuiA0000,
         BrandRadio(f, brandgui::Layout::A0000, brandgui::Brand::Fte),
         BrandPreview(f, brandgui::Layout::A0000, brandgui::Brand::Fte), Layout::A0000},
        {"beta", BrandPanelOf(f, brandgui::Layout::F0000), SaveTarget::GuiF0000,
         BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::Starsat),
         BrandPreview(f, brandgui::Layout::F0000, brandgui::Brand::Starsat), Layout::F0000},
        {"gamma", BrandPanelOf(f, brandgui::Layout::F0000), SaveTarget::GuiF0000,
         BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::Condor),
         BrandPreview(f, brandgui::Layout::F0000, brandgui::Brand::Condor), Layout::F0000},
        {"delta", BrandPanelOf(f, brandgui::Layout::F0000), SaveTarget::GuiF0000,
         BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::DigiClass),
         BrandPreview(f, brandgui::Layout::F0000, brandgui::Brand::DigiClass), Layout::F0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        OpenCopyOf(c.family);
        ActionNamed(f, "gui")->trigger();
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_TRUE(ActionNamed(f, "saveGui")->isVisible());
        EXPECT_EQ(GuiCommands(f).offeredSave(), c.save);
        EXPECT_FALSE(ActionNamed(f, "choosePicture")->isVisible());
        EXPECT_TRUE(c.radio->isChecked());
        EXPECT_TRUE(c.preview->isVisible());
        EXPECT_TRUE(StatusBarOf(f)->isVisible());
        EXPECT_EQ(StatusBarOf(f)->y(), 222);
        EXPECT_EQ(StateWord(), QStringLiteral("Progress"));
        firmware::Image image;
        firmware::LoadImage(image, SamplePath(c.family));
        EXPECT_EQ(StatusLine().toLatin1().toStdString(), brandgui::GuiStatusLine(image, c.layout));
        EXPECT_TRUE(StatusLine().contains(QStringLiteral("  date = ")));
    }
}

// Two ways for the command to end without a panel: silently when no file is open, and with a
// single message for the epsilon sample.
TEST_F(GuiCommandsTest, DoesNothingBeforeAFileAndSaysComingSoonForMaincodeCS) {
    ActionNamed(Window(), "gui")->trigger();
    EXPECT_FALSE(StatusBarOf(Window())->isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());

    OpenCopyOf("epsilon");
    ActionNamed(Window(), "gui")->trigger();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("Coming soon...")});
    EXPECT_FALSE(BrandPanelOf(Window(), brandgui::Layout::F0000)->isVisible());
}

// Step by step, an image of both layouts ends with both panels and neither save button.
TEST_F(GuiCommandsTest, AnImageOfBothLayoutsShowsBothPanelsAndNoSaveButton) {
    const std::string file = OpenCopyOf("delta");
    std::vector<std::uint8_t> both = ReadFile(file);
    const std::string script = "Script";
    // The delta sample already has the 0xF0000 layout; these six bytes, 0xA0010 to 0xA0015, make
    // it count as the 0xA0000 layout as well.
    std::copy(script.begin(), script.end(), both.begin() + 0xA0010);
    // Written after the file was opened, so both panels can appear only if the Gui command looks
    // at the file anew.
    WriteFile(file, both);
    ActionNamed(Window(), "gui")->trigger();
    EXPECT_TRUE(BrandPanelOf(Window(), brandgui::Layout::F0000)->isVisible());
    EXPECT_TRUE(BrandPanelOf(Window(), brandgui::Layout::A0000)->isVisible());
    EXPECT_FALSE(ActionNamed(Window(), "save")->isVisible());
}

// Installs Condor over the Fte GUI of the alpha sample, then checks that detection, and not the
// last click, decides which button is checked.
TEST_F(GuiCommandsTest, TheCondorGuiOfTheA0000LayoutEndsAsCondor) {
    const std::string file = OpenCopyOf("alpha");
    ActionNamed(Window(), "gui")->trigger();
    BrandRadio(Window(), brandgui::Layout::A0000, brandgui::Brand::Condor)
        ->setChecked(true);  // Condor
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::GuiA0000);
    BrandRadio(Window(), brandgui::Layout::A0000, brandgui::Brand::Fte)
        ->setChecked(true);  // another choice, not installed
    ActionNamed(Window(), "gui")->trigger();
    // Fte was clicked last, so Condor can be checked here only because the command found it in the
    // image.
    EXPECT_EQ(Checked(), std::vector<QRadioButton*>{BrandRadio(Window(), brandgui::Layout::A0000,
                                                               brandgui::Brand::Condor)});
    EXPECT_TRUE(
        BrandPreview(Window(), brandgui::Layout::A0000, brandgui::Brand::Condor)->isVisible());
    EXPECT_FALSE(
        BrandPreview(Window(), brandgui::Layout::A0000, brandgui::Brand::Fte)->isVisible());
}

// Every install ends with "Success!!", its own status line, the package file gone, and a
// following Gui that reports the brand.
TEST_F(GuiCommandsTest, InstallsTheChosenBrandInEachLayout) {
    MainWindow& f = Window();
    struct Case {
        std::string family;
        QRadioButton* radio;
        SaveTarget save;
        Layout layout;
        Brand brand;
    };
    // Alpha appears twice with different brands, and both layouts are covered by two installs
    // each.
    const Case cases[] = {
        {"alpha", BrandRadio(f, brandgui::Layout::A0000, brandgui::Brand::Starnet),
         SaveTarget::GuiA0000, Layout::A0000, Brand::Starnet},
        {"alpha", BrandRadio(f, brandgui::Layout::A0000, brandgui::Brand::Starsat),
         SaveTarget::GuiA0000, Layout::A0000, Brand::Starsat},
        {"delta", BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::Starsat),
         SaveTarget::GuiF0000, Layout::F0000, Brand::Starsat},
        {"beta", BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::Fte), SaveTarget::GuiF0000,
         Layout::F0000, Brand::Fte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + std::string(brandgui::NameOf(c.brand)));
        const std::string file = OpenCopyOf(c.family);
        ActionNamed(f, "gui")->trigger();
        c.radio->setChecked(true);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(c.save);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(StateWord(), QStringLiteral("Success!!"));
        // Dereferenced without a check, so a case added here must name a brand that has a chunk in
        // its layout.
        const brandgui::GuiChunk& slot = *brandgui::FindGuiChunk(c.layout, c.brand);
        // After an install the line is built with the chunk's own dateLabel; the line after a
        // plain Gui command, in the first test, is built without one.
        EXPECT_EQ(StatusLine().toLatin1().toStdString(),
                  brandgui::GuiStatusLine(image_, c.layout, slot.dateLabel));
        EXPECT_FALSE(PackageFileExists());
        // Loaded from disk again, so the brand is checked in what was written and not only in the
        // window's memory.
        firmware::Image onDisk;
        firmware::LoadImage(onDisk, file);
        EXPECT_EQ(brandgui::DetectedBrand(onDisk, c.layout), c.brand);
        // Compares the whole buffers, including whatever lies past ImageLength, so memory and a
        // fresh load may not differ anywhere.
        EXPECT_TRUE(std::equal(onDisk.ImageBuffer.begin(), onDisk.ImageBuffer.end(),
                               image_.ImageBuffer.begin()));

        // No case installs Condor, so moving both panels to it first means that c.radio can be
        // checked again only by the detection that follows.
        BrandRadio(f, brandgui::Layout::F0000, brandgui::Brand::Condor)->setChecked(true);
        BrandRadio(f, brandgui::Layout::A0000, brandgui::Brand::Condor)->setChecked(true);
        ActionNamed(f, "gui")->trigger();
        EXPECT_TRUE(c.radio->isChecked());
    }
}

// Three ways for a save to write nothing: the answer No, the answer Cancel, and Yes with no brand
// chosen.
TEST_F(GuiCommandsTest, NoOrCancelOrNoChoiceLeaveTheFileAsItWas) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    ActionNamed(Window(), "gui")->trigger();
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        dialogs_.confirmAnswers.push_back(answer);
        Save(SaveTarget::GuiF0000);
        EXPECT_EQ(ReadFile(file), old);
        EXPECT_FALSE(PackageFileExists());
    }

    // A brand no mark names and no choice made: nothing is written, nothing is said.
    std::vector<std::uint8_t> unknown = old;
    // One spoiled byte is enough for no brand to be detected, while the rest of the image stays
    // that of the delta sample.
    unknown[0xF00E2] = 'x';  // DigiClass's mark
    WriteFile(file, unknown);
    ActionNamed(Window(), "gui")->trigger();
    QRadioButton* digiClass =
        BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::DigiClass);
    // An exclusive QButtonGroup does not let its checked button be unchecked, so the rule is
    // lifted for that one step and then put back.
    digiClass->group()->setExclusive(false);
    digiClass->setChecked(false);
    digiClass->group()->setExclusive(true);
    ASSERT_TRUE(Checked().empty());
    // Yes is queued on purpose: with the question agreed to, only the missing choice can keep the
    // file unchanged.
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::GuiF0000);
    EXPECT_EQ(ReadFile(file), unknown);
    EXPECT_FALSE(PackageFileExists());
    EXPECT_TRUE(dialogs_.errors.empty());
    // Still the word the Gui command left; a finished install would have put "Success!!" in its
    // place.
    EXPECT_EQ(StateWord(), QStringLiteral("Progress"));
}

// The carried GUI package is taken from memory, as velmora-cli takes it: an install leaves
// the scratch directory as it found it.
TEST_F(GuiCommandsTest, AnInstallWritesNothingIntoTheScratchDirectory) {
    const std::string file = OpenCopyOf("delta");
    // Listed before the Gui command, so the comparison at the end covers the detection as well as
    // the install.
    const std::vector<std::string> scratchBefore = DirectoryEntries(scratch_);
    ActionNamed(Window(), "gui")->trigger();
    BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Fte)->setChecked(true);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::GuiF0000);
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
    // One replacement is no firmware at all; the other is a sound image of the wrong layout, which
    // a check for "is it firmware" alone would let through.
    const Case cases[] = {
        {"a text file", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"an image of the 0xA0000 layout", ReadFile(SamplePath("alpha"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = OpenCopyOf("delta");
        ActionNamed(Window(), "gui")->trigger();
        ASSERT_TRUE(BrandPanelOf(Window(), brandgui::Layout::F0000)->isVisible());
        // The panel is already up for the old contents, so the save cannot rely on what the Gui
        // command found earlier.
        WriteFile(file, c.becomes);
        BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Fte)->setChecked(true);
        // dialogs_ is shared by the cases; without this the error of the first would be counted in
        // the second, giving 2 instead of 1.
        dialogs_.errors.clear();
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(SaveTarget::GuiF0000);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(dialogs_.errors[0].toStdString(),
                  file +
                      " is no longer a firmware image of the 0xF0000 GUI layout; nothing was "
                      "written");
        // Compared with the replacement, not with the delta sample: a refused save must not bring
        // the old firmware back either.
        EXPECT_EQ(ReadFile(file), c.becomes);
        EXPECT_NE(StateWord(), QStringLiteral("Success!!"));
    }
}

}  // namespace
}  // namespace velmora::app::testing
