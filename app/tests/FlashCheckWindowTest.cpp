// SPDX-License-Identifier: GPL-3.0-or-later
// Check Before Flashing (Ctrl+Shift+C) in the window: the lines velmora-cli flashcheck prints.
#include <gtest/gtest.h>

#include <QAction>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "firmware/ImageBuffer.h"
#include "flashcheck/FlashCheck.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;

class FlashCheckWindowTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void Check(const std::optional<std::string>& original) {
        dialogs_.fileChoices.push_back(original ? std::optional(QString::fromStdString(*original))
                                                : std::nullopt);
        ActionNamed(Window(), "checkBeforeFlashing")->trigger();
    }

    // What velmora-cli flashcheck finds, as the box shows it.
    QString Expected(const std::string& file, const std::string& original) {
        decoder::UnpackDecoderLibrary(*windowScratch_, payloads::EmbeddedResources());
        decoder::Mpeg2Decoder decoder(windowScratch_->Dir());
        const auto checks = flashcheck::CheckBeforeFlashing(firmware::ImageOfFile(file),
                                                            firmware::ImageOfFile(original),
                                                            decoder, payloads::EmbeddedResources());
        QString text = QString::fromStdString(flashcheck::FlashCheckSummary(checks)) + "\n";
        for (const auto& check : checks) {
            text += '\n' + QString::fromStdString(flashcheck::FlashCheckLine(check));
        }
        return text;
    }
};

// The untouched copy passes every check; the same file with a carried stand-in GUI installed
// fails the GUI check, and says so in the box and the status bar.
TEST_F(FlashCheckWindowTest, TellsEachCheckAgainstTheChosenOriginal) {
    const std::string file = OpenCopyOf("delta");
    Check(SamplePath("delta"));
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    ASSERT_EQ(dialogs_.informations.size(), 1u);
    EXPECT_TRUE(dialogs_.informations[0].startsWith(QStringLiteral("ready to flash: all 8")))
        << dialogs_.informations[0].toStdString();
    EXPECT_EQ(dialogs_.informations[0], Expected(file, SamplePath("delta")));
    EXPECT_EQ(StatusBarOf(Window())->state(), QStringLiteral("Ready to flash"));

    ActionNamed(Window(), "gui")->trigger();
    BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Fte)->setChecked(true);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::GuiF0000);
    // The install kept the original: the check takes it, asking for no file.
    const std::size_t asked = dialogs_.openDialogTitles.size();
    ActionNamed(Window(), "checkBeforeFlashing")->trigger();
    EXPECT_EQ(dialogs_.openDialogTitles.size(), asked);
    ASSERT_EQ(dialogs_.informations.size(), 2u);
    EXPECT_EQ(dialogs_.informations[1], Expected(file, SamplePath("delta")));
    EXPECT_TRUE(dialogs_.informations[1].contains(QStringLiteral("FAILED  gui")));
    EXPECT_EQ(StatusBarOf(Window())->state(), QStringLiteral("Not ready to flash"));
}

TEST_F(FlashCheckWindowTest, CancelOrAnOriginalThatCannotBeReadChecksNothing) {
    OpenCopyOf("delta");
    Check(std::nullopt);
    EXPECT_TRUE(dialogs_.informations.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
    Check(temp_.path().string());
    EXPECT_TRUE(dialogs_.informations.empty());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(temp_.path().string())));
}

}  // namespace
}  // namespace velmora::app::testing
