// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/tests/support/WindowFixture.h"
#include "common/FileIo.h"
#include "common/testing/TestFiles.h"
#include "logo/EncoderCommand.h"
#include "logo/ToolchainImage.h"
#include "logo/tests/support/TestJpeg.h"
#include "scratch/ScratchLists.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

// One encoder run as its caller, the logo insertion, prepares it.
struct Twin {
    std::string_view name;
    QPushButton* TForm1::*button;
    QLineEdit* TForm1::*pictureField;
    QLineEdit* TForm1::*outputField;
    std::string_view picture;
    std::string_view output;
    std::string_view templateCopy;
    std::string_view batchFile;
};

constexpr Twin kTwins[] = {
    {"lancer1", &TForm1::BitBtn11, &TForm1::Edit4, &TForm1::Edit5, "061.jpg", "061.mpg",
     "con6677.bin", "con669.bat"},
    {"lancer2", &TForm1::BitBtn12, &TForm1::Edit7, &TForm1::Edit8, "062.jpg", "062.mpg",
     "con6644.bin", "con668.bat"},
};

// What the caller leaves in the encoded picture's file before the run.
constexpr std::string_view kPlaceholder = "0123456789";

class EncoderRunWindowTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    bool Exists(std::string_view name) const { return std::filesystem::exists(scratchFile(name)); }

    // The caller's steps before the run: the toolchain unpacked, the picture in place, the
    // path fields set, the template copy and the placeholder output written.
    void Prepare(const Twin& twin, const std::string& picture) {
        Form().BitBtn9->click();
        (Form().*twin.pictureField)->setText(QString::fromStdString(picture));
        WriteFile(scratchFile(twin.templateCopy),
                  ReadFileRange(scratchFile("con66.bat"), 0, logo::kCommandTemplate.size()));
        WriteFile(scratchFile(twin.output), kPlaceholder);
        (Form().*twin.outputField)->setText(QString::fromStdString(scratchFile(twin.output)));
    }

    // However the run went, the window takes input again and the bar is full and hidden
    // over the status bar's first panel.
    void ExpectWindowBackAfterRun() {
        TForm1& f = Form();
        EXPECT_TRUE(f.isEnabled());
        EXPECT_TRUE(f.ProgressBar2->isHidden());
        EXPECT_EQ(f.ProgressBar2->parentWidget(), f.StatusBar1);
        EXPECT_EQ(f.ProgressBar2->maximum(), 80'000);
        EXPECT_EQ(f.ProgressBar2->value(), 80'000);
        EXPECT_EQ(f.ProgressBar2->x(), 0);
        EXPECT_EQ(f.ProgressBar2->y(), 3);
        EXPECT_EQ(f.ProgressBar2->width(), f.StatusBar1->Panels[0]->width());
    }

    // Every file of the encoder's list is gone; the other scratch files, the encoded
    // pictures among them, are still there.
    void ExpectOnlyTheEncoderFilesDeleted() {
        for (const std::string_view name : scratch::ScratchFiles) {
            SCOPED_TRACE(std::string(name));
            const bool encoderFile = std::ranges::find(scratch::EncoderScratchFiles, name) !=
                                     scratch::EncoderScratchFiles.end();
            EXPECT_EQ(Exists(name), !encoderFile);
        }
    }

    // A file of every scratch name, so the clean-up has all of them to delete or keep.
    void FillScratch() {
        for (const std::string_view name : scratch::ScratchFiles) {
            WriteFile(scratchFile(name), "older " + std::string(name));
        }
    }
};

TEST_F(EncoderRunWindowTest, UnpackingLeavesTheFivePieces) {
    Form().BitBtn9->click();
    EXPECT_TRUE(dialogs_.errors.empty());
    for (const logo::ToolchainPiece& piece : logo::kToolchainPieces) {
        SCOPED_TRACE(std::string(piece.name));
        ASSERT_TRUE(Exists(piece.name));
        EXPECT_EQ(std::filesystem::file_size(scratchFile(piece.name)), piece.length);
    }
    EXPECT_FALSE(Exists(logo::kToolchainCopy));
}

TEST_F(EncoderRunWindowTest, RunEncodesThePictureAndClearsTheEncoderFiles) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(std::string(twin.name));
        FillScratch();
        WriteFile(scratchFile(twin.picture), logo::testing::QuadrantJpeg(720, 576));
        Prepare(twin, scratchFile(twin.picture));
        (Form().*twin.button)->click();

        EXPECT_TRUE(dialogs_.errors.empty());
        ExpectWindowBackAfterRun();
        ExpectOnlyTheEncoderFilesDeleted();
        const std::vector<std::uint8_t> still = ReadFile(scratchFile(twin.output));
        ASSERT_GE(still.size(), 4u);
        EXPECT_EQ(std::vector(still.begin(), still.begin() + 4),
                  std::vector<std::uint8_t>({0x00, 0x00, 0x01, 0xB3}));
    }
}

// An encoder that fails is not an error of the run: the window and the scratch directory
// end as after any run, and the output is left for the caller to judge.
TEST_F(EncoderRunWindowTest, FailingEncoderEndsTheRunAlike) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(std::string(twin.name));
        FillScratch();
        Prepare(twin, scratchFile("absent.jpg"));
        (Form().*twin.button)->click();

        EXPECT_TRUE(dialogs_.errors.empty());
        ExpectWindowBackAfterRun();
        ExpectOnlyTheEncoderFilesDeleted();
    }
}

// What the window adds to the engine's refusal of a template copy (its cases are the
// engine's tests): the error is told in a box, the window was never disabled, the progress
// bar never moved, and nothing is written or deleted.
TEST_F(EncoderRunWindowTest, ARefusedTemplateCopyIsReportedWithTheWindowEnabled) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(std::string(twin.name));
        dialogs_.errors.clear();
        FillScratch();
        std::filesystem::remove(scratchFile(twin.batchFile));
        std::filesystem::remove(scratchFile(twin.templateCopy));
        (Form().*twin.pictureField)->setText(QString::fromStdString(scratchFile(twin.picture)));
        (Form().*twin.outputField)->setText(QString::fromStdString(scratchFile(twin.output)));
        (Form().*twin.button)->click();

        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].startsWith(
            QString::fromStdString("Cannot read " + scratchFile(twin.templateCopy) + ": ")))
            << dialogs_.errors[0].toStdString();
        EXPECT_TRUE(Form().isEnabled());
        EXPECT_TRUE(Form().ProgressBar2->isHidden());
        EXPECT_EQ(Form().ProgressBar2->parentWidget(), Form().Panel7);
        EXPECT_FALSE(Exists(twin.batchFile));
        EXPECT_TRUE(Exists("jpeg2yuv.exe"));
        EXPECT_TRUE(Exists(twin.picture));
    }
}

}  // namespace
}  // namespace velmora::app::testing
