// SPDX-License-Identifier: GPL-3.0-or-later
// The user's GUI library in the window: Import GUI from a dump, the brand panels' ticks, and
// save taking the library's real GUI, or a stand-in only past its warning.
#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "brandgui/DonorGui.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/LibraryGui.h"
#include "common/testing/TestFiles.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app::testing {
namespace {

using brandgui::Layout;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;

class GuiLibraryWindowTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void Import(const std::string& dump) {
        dialogs_.fileChoices.push_back(QString::fromStdString(dump));
        ActionNamed(Window(), "importGui")->trigger();
    }
    // Gui, the brand's radio button, save, Yes.
    void InstallGui(brandgui::Brand brand) {
        ActionNamed(Window(), "gui")->trigger();
        BrandRadio(Window(), Layout::F0000, brand)->setChecked(true);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        GuiCommands(Window()).offerSave(Layout::F0000);
        ActionNamed(Window(), "saveGui")->trigger();
    }
};

// The donor's GUI goes into the library, its brand is ticked, and save installs it as
// velmora-cli gui install --from the donor does, with no warning.
TEST_F(GuiLibraryWindowTest, AnImportedGuiIsTickedAndInstalledAsFromItsDump) {
    const std::string file = OpenCopyOf("delta");
    const firmware::Image donor = firmware::ImageOfFile(SamplePath("beta"));
    const brandgui::Brand brand = brandgui::LibraryGuiOfDump(donor).brand;
    QRadioButton* radio = BrandRadio(Window(), Layout::F0000, brand);
    const QString name = radio->text();
    Import(SamplePath("beta"));
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_TRUE(StatusBarOf(Window())->chunkLine().text().startsWith(QStringLiteral("Imported: ")));
    ASSERT_TRUE(brandgui::LibraryGuiFor(Layout::F0000, brand).has_value());
    EXPECT_EQ(radio->text(), name + QStringLiteral(" \u2713"));
    EXPECT_TRUE(radio->toolTip().contains(QStringLiteral("beta.bin")))
        << radio->toolTip().toStdString();

    const std::vector<std::uint8_t> expected =
        brandgui::ImageWithDonorGui(firmware::ImageOfFile(file), donor, Layout::F0000);
    InstallGui(brand);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_TRUE(dialogs_.warnings.empty());
    EXPECT_EQ(ReadFile(file), expected);
}

// A stand-in is installed only past its warning: No writes nothing.
TEST_F(GuiLibraryWindowTest, AStandInIsWarnedOfAndNoWritesNothing) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> before = ReadFile(file);
    dialogs_.warnAnswers.push_back(false);
    InstallGui(brandgui::Brand::Fte);
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    EXPECT_TRUE(dialogs_.warnings[0].startsWith(
        QString::fromStdString(brandgui::StandInWarning(Layout::F0000, brandgui::Brand::Fte))));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(BrandRadio(Window(), Layout::F0000, brandgui::Brand::Fte)
                    ->toolTip()
                    .contains(QStringLiteral("stand-in")));
}

// A brand already in the library is replaced only on Yes; a dump that cannot give a GUI is
// refused naming it.
TEST_F(GuiLibraryWindowTest, ABrandAlreadyThereIsReplacedOnlyOnYesAndABadDumpIsRefused) {
    OpenCopyOf("delta");
    Import(SamplePath("beta"));
    const firmware::Image donor = firmware::ImageOfFile(SamplePath("beta"));
    const brandgui::Brand brand = brandgui::LibraryGuiOfDump(donor).brand;
    const std::string again = temp_.file("again.bin");
    velmora::testing::WriteFile(again, ReadFile(SamplePath("beta")));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    Import(again);
    ASSERT_EQ(dialogs_.confirmations.size(), 1u);
    EXPECT_TRUE(dialogs_.confirmations[0].contains(
        QStringLiteral("Replace it with the one of again.bin?")));
    EXPECT_EQ(brandgui::LibraryGuiFor(Layout::F0000, brand)->dumpName, "beta.bin");
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Import(again);
    EXPECT_EQ(brandgui::LibraryGuiFor(Layout::F0000, brand)->dumpName, "again.bin");

    const std::string notes = temp_.file("notes.bin");
    velmora::testing::WriteFile(notes, "not a firmware image");
    Import(notes);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(notes)))
        << dialogs_.errors[0].toStdString();
}

}  // namespace
}  // namespace velmora::app::testing
