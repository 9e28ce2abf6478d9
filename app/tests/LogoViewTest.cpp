// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/CommandDispatch.h"
#include "app/window/FittedTextPanel.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "decoder/Mpeg2Decoder.h"
#include "mpeg2lib/tests/support/LongerStill.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::app::testing {
namespace {

namespace stills = mpeg2lib::testing;
using decoder::Logo;
using decoder::LogoTargetOf;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class LogoViewTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void PressLogo() { ActionNamed(Window(), "logo")->trigger(); }

    // The boot logo shown again as one command of the window, as the logo view shows it.
    void ShowBootLogo() {
        RunCommand(dialogs_, &Window(), [this] { LogoCommands(Window()).showLogo(Logo::Boot); });
    }

    // How far the painted logo is from the picture it was encoded from.
    double DifferenceFrom(std::size_t still) {
        return PaintedLogoDifferenceFrom(stills::SampleStills()[still].picture);
    }

    std::string StatusLine() {
        return StatusBarOf(Window())->chunkLine().text().toLatin1().toStdString();
    }

    // What the jpg and save actions are offered for: jpg for slot 1, for slot 2, save of the
    // boot logo, of the radio logo, of the radio background.
    std::vector<bool> Offered() {
        const LogoFeature& f = LogoCommands(Window());
        const bool jpg = ActionNamed(Window(), "choosePicture")->isVisible();
        const bool save = ActionNamed(Window(), "save")->isVisible();
        return {jpg && f.offeredPictureSlot() == 1, jpg && f.offeredPictureSlot() == 2,
                save && f.offeredSave() == SaveTarget::BootLogo,
                save && f.offeredSave() == SaveTarget::RadioLogo,
                save && f.offeredSave() == SaveTarget::RadioBackground};
    }

    // The logo view writes no scratch file: the decoder library stays alone there.
    bool ScratchHoldsTheLibraryAlone() {
        return DirectoryEntries(scratch_) == std::vector<std::string>{"mpeg2lib.dll"};
    }
};

// Boot, radio, boot: each click ends on the next logo, with its version line and its
// replacement buttons, and the view moves on to the other.
TEST_F(LogoViewTest, AlternatesBootAndRadioLogoInTheF0000Layout) {
    OpenCopyOf("delta");
    struct Step {
        Logo logo;
        std::size_t still;
        Logo nextAfter;
        std::vector<bool> offered;  // jpg 1, jpg 2, save boot, save radio, save background
    };
    const Step steps[] = {
        {Logo::Boot, 0, Logo::Radio, {true, false, true, false, false}},
        {Logo::Radio, 1, Logo::Boot, {false, true, false, true, false}},
        {Logo::Boot, 0, Logo::Radio, {true, false, true, false, false}},
    };
    for (const Step& step : steps) {
        PressLogo();
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_EQ(LogoCommands(Window()).nextLogo(), step.nextAfter);
        EXPECT_EQ(StatusLine(), decoder::LogoVersionLine(image_, LogoTargetOf(step.logo)));
        EXPECT_EQ(Offered(), step.offered);
        EXPECT_TRUE(LogoPicture(Window())->isVisible());
        EXPECT_TRUE(LogoFrame(Window())->isVisible());
        EXPECT_EQ(LogoPicture(Window())->size(), QSize(400, 226));
        EXPECT_EQ(LogoFrame(Window())->shownLogo().size(), QSize(720, 576));
        EXPECT_LT(DifferenceFrom(step.still), stills::kEncodingLoss);
        EXPECT_EQ(StatusBarOf(Window())->y(), 294);
        EXPECT_TRUE(ScratchHoldsTheLibraryAlone());
    }
}

TEST_F(LogoViewTest, ShowsTheRadioBackgroundInTheA0000Layout) {
    OpenCopyOf("alpha");
    for (int click = 0; click < 2; ++click) {
        PressLogo();
        EXPECT_EQ(StatusLine(),
                  decoder::LogoVersionLine(image_, LogoTargetOf(Logo::RadioBackground)));
        EXPECT_EQ(Offered(), (std::vector<bool>{false, true, false, false, true}));
        EXPECT_LT(DifferenceFrom(2), stills::kEncodingLoss);
    }
}

TEST_F(LogoViewTest, ShowsTheBootLogoOfAMaincodeCSImage) {
    OpenCopyOf("epsilon");
    PressLogo();
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_LT(DifferenceFrom(0), stills::kEncodingLoss);
}

// A marked logo is not decoded: one message each, the version line is still written.
TEST_F(LogoViewTest, MarkedLogosAreReportedAndNotDecoded) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    const std::string marker = "TMPG";
    for (const Logo logo : {Logo::Boot, Logo::Radio}) {
        std::copy(marker.begin(), marker.end(), bytes.begin() + LogoTargetOf(logo).markerAt());
    }
    OpenCopyOf("delta", &bytes);
    PressLogo();
    EXPECT_EQ(dialogs_.messages,
              (std::vector<QString>(2, QStringLiteral("Error decoding video mpeg2"))));
    EXPECT_TRUE(LogoFrame(Window())->shownLogo().isNull());
    EXPECT_TRUE(LogoPicture(Window())->isVisible());
    EXPECT_EQ(StatusLine(), decoder::LogoVersionLine(image_, LogoTargetOf(Logo::Boot)));
}

// The logo is taken from the file on disk; the version line from the image in memory.
TEST_F(LogoViewTest, AFileChangedOnDiskShowsTheChangedLogo) {
    const std::string file = OpenCopyOf("delta");
    std::vector<std::uint8_t> changed = ReadFile(file);
    const auto& boot = LogoTargetOf(Logo::Boot);
    const auto& radio = LogoTargetOf(Logo::Radio);
    std::copy_n(changed.begin() + radio.payloadPosition, boot.bytesTaken,
                changed.begin() + boot.payloadPosition);
    WriteFile(file, changed);
    PressLogo();
    EXPECT_LT(DifferenceFrom(1), stills::kEncodingLoss);
    EXPECT_EQ(StatusLine(), decoder::LogoVersionLine(image_, boot));
}

// A radio background that runs past the bytes the view cuts is shown black below, with a
// message that says it is cut.
TEST_F(LogoViewTest, SaysWhenTheRadioBackgroundRunsPastItsWindow) {
    const std::string file = OpenCopyOf("alpha");
    const auto& back = LogoTargetOf(Logo::RadioBackground);
    std::vector<std::uint8_t> changed = ReadFile(file);
    const std::vector<std::uint8_t> window =
        stills::CutFromALongerStill(ReadFile(stills::SampleStills()[2].stream), back.bytesTaken);
    std::copy(window.begin(), window.end(), changed.begin() + back.payloadPosition);
    WriteFile(file, changed);
    PressLogo();
    EXPECT_TRUE(dialogs_.errors.empty());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].startsWith(
        QStringLiteral("The logo's still does not end within the 58000 bytes the logo view "
                       "reads: its picture is cut to ")))
        << dialogs_.messages[0].toStdString();
    EXPECT_EQ(StatusLine(), decoder::LogoVersionLine(image_, back));
    const QImage shown = LogoFrame(Window())->shownLogo();
    EXPECT_EQ(shown.pixel(0, shown.height() - 1), qRgb(0, 0, 0));
}

TEST_F(LogoViewTest, FailuresKeepWhatWasShown) {
    const std::string file = OpenCopyOf("delta");
    PressLogo();
    const QImage shown = LogoFrame(Window())->shownLogo();

    // Too short a file: its error, and the picture stays.
    std::filesystem::resize_file(file, LogoTargetOf(Logo::Boot).payloadPosition + 100);
    ShowBootLogo();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(file)));
    EXPECT_EQ(LogoFrame(Window())->shownLogo(), shown);

    // Bytes the decoder refuses: its error, the scratch copy gone, the picture kept.
    std::vector<std::uint8_t> garbage = ReadFile(SamplePath("delta"));
    std::fill_n(garbage.begin() + LogoTargetOf(Logo::Boot).payloadPosition, 32628, 0x5A);
    WriteFile(file, garbage);
    ShowBootLogo();
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_TRUE(dialogs_.errors[1] == QStringLiteral("Unable to open video stream") ||
                dialogs_.errors[1] == QStringLiteral("Error decoding video"))
        << dialogs_.errors[1].toStdString();
    EXPECT_TRUE(ScratchHoldsTheLibraryAlone());
    EXPECT_EQ(LogoFrame(Window())->shownLogo(), shown);

    // No decoder at all: a clear report, nothing decoded.
    WriteFile(file, ReadFile(SamplePath("delta")));
    LogoCommands(Window()).releaseDecoder();
    ShowBootLogo();
    ASSERT_EQ(dialogs_.errors.size(), 3u);
    EXPECT_TRUE(dialogs_.errors[2].contains(QStringLiteral("decoder")));
    EXPECT_EQ(LogoFrame(Window())->shownLogo(), shown);
}

// A logo of fewer than 350 lines is shown in a box of its own size, never a negative one.
TEST_F(LogoViewTest, ASmallLogoGetsASensibleBox) {
    for (const stills::TestStill& still : stills::SmallStills()) {
        SCOPED_TRACE(still.name);
        std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
        const std::vector<std::uint8_t> stream = ReadFile(still.stream);
        std::fill_n(bytes.begin() + LogoTargetOf(Logo::Boot).payloadPosition, 32628, 0);
        std::copy(stream.begin(), stream.end(),
                  bytes.begin() + LogoTargetOf(Logo::Boot).payloadPosition);
        OpenCopyOf("small", &bytes);
        PressLogo();
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0].toStdString();
        EXPECT_EQ(LogoPicture(Window())->size(), QSize(still.width, still.height));
        EXPECT_EQ(LogoFrame(Window())->shownLogo().size(), QSize(still.width, still.height));
    }
}

}  // namespace
}  // namespace velmora::app::testing
