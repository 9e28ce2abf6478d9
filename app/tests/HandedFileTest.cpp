// SPDX-License-Identifier: GPL-3.0-or-later
// Files a later copy hands to the running window: opened as Open opens them, and never in
// the middle of a command.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QRadioButton>

#include "app/instance/RaiseRequest.h"
#include "app/instance/SingleInstance.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "brandgui/GuiDetection.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;

class HandedFileTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    InstanceHandles OwnHandles() {
        return {QCoreApplication::applicationPid(), static_cast<std::int64_t>(Window().winId())};
    }
    // A copy of the family's sample in the test's folder, not opened.
    std::string CopyOf(const std::string& family) {
        const std::string file = temp_.file("handed-" + family + ".bin");
        velmora::testing::WriteFile(file, ReadFile(SamplePath(family)));
        return file;
    }
};

TEST_F(HandedFileTest, FileForThisWindowIsOpenedAsOpenOpensIt) {
    const std::string beta = CopyOf("beta");
    const InstanceHandles own = OwnHandles();

    // Handles of another window: neither raised nor opened.
    AnswerLaterCopy(Window(), {{own.FirstApplicationHandle, own.FirstFormHandle + 1}, beta});
    EXPECT_EQ(image_.CurrentFirmwareFile, "");
    EXPECT_EQ(image_.ImageLength, 0u);

    Window().showMinimized();
    AnswerLaterCopy(Window(), {own, beta});
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(image_.CurrentFirmwareFile, beta);
    EXPECT_EQ(std::vector<std::uint8_t>(image_.ImageBuffer.begin(),
                                        image_.ImageBuffer.begin() + image_.ImageLength),
              ReadFile(beta));
    EXPECT_TRUE(dialogs_.errors.empty());

    // A file Open cannot read: Open's error, and the open firmware stays.
    const std::string missing = temp_.file("missing.bin");
    AnswerLaterCopy(Window(), {own, missing});
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{QStringLiteral("Cannot read ") +
                                                    QString::fromStdString(missing) +
                                                    QStringLiteral(": No such file or directory")});
    EXPECT_EQ(image_.CurrentFirmwareFile, beta);
    EXPECT_EQ(image_.ImageLength, ReadFile(beta).size());
}

// What the program is told of a raise: only of one that brought this window to the front, and
// before the handed file is opened, so that what the open shows comes after it.
TEST_F(HandedFileTest, RaisedIsToldOfEachRaiseOfThisWindowBeforeTheFileOpens) {
    const InstanceHandles own = OwnHandles();
    const std::string beta = CopyOf("beta");
    const std::string missing = temp_.file("missing.bin");
    std::vector<std::string> openAtRaise;
    std::vector<std::size_t> errorsAtRaise;
    const auto raised = [&] {
        openAtRaise.push_back(image_.CurrentFirmwareFile);
        errorsAtRaise.push_back(dialogs_.errors.size());
    };

    AnswerLaterCopy(Window(), {{own.FirstApplicationHandle, own.FirstFormHandle + 1}, beta},
                    raised);
    AnswerLaterCopy(Window(), {{own.FirstApplicationHandle + 1, own.FirstFormHandle}, {}}, raised);
    EXPECT_TRUE(openAtRaise.empty());

    AnswerLaterCopy(Window(), {own, beta}, raised);
    AnswerLaterCopy(Window(), {own, missing}, raised);
    AnswerLaterCopy(Window(), {own, {}}, raised);
    EXPECT_EQ(openAtRaise, (std::vector<std::string>{"", beta, beta}));
    EXPECT_EQ(errorsAtRaise, (std::vector<std::size_t>{0, 0, 1}));
    EXPECT_EQ(image_.CurrentFirmwareFile, beta);
    EXPECT_EQ(dialogs_.errors.size(), 1u);
}

// A file handed while the GUI save asks "Do You Want To Change?": the GUI goes into the
// firmware the save began with, and the handed file is opened after.
TEST_F(HandedFileTest, FileHandedWhileACommandAsksWaitsUntilTheCommandHasEnded) {
    const std::string alpha = OpenCopyOf("alpha");
    const std::string beta = CopyOf("beta");
    ActionNamed(Window(), "gui")->trigger();
    BrandRadio(Window(), brandgui::Layout::A0000, brandgui::Brand::Condor)
        ->setChecked(true);  // Condor
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    dialogs_.whileConfirming = [&] {
        AnswerLaterCopy(Window(), {OwnHandles(), beta});
        EXPECT_EQ(image_.CurrentFirmwareFile, alpha);
    };
    Save(SaveTarget::GuiA0000);
    dialogs_.whileConfirming = nullptr;

    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    firmware::Image onDisk;
    firmware::LoadImage(onDisk, alpha);
    EXPECT_EQ(brandgui::DetectedBrand(onDisk, brandgui::Layout::A0000), brandgui::Brand::Condor);
    EXPECT_EQ(ReadFile(beta), ReadFile(SamplePath("beta")));
    EXPECT_EQ(image_.CurrentFirmwareFile, beta);
    EXPECT_FALSE(
        BrandPanelOf(Window(), brandgui::Layout::A0000)->isVisible());  // Open reset the window
}

}  // namespace
}  // namespace velmora::app::testing
