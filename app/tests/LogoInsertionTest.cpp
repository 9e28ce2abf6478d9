// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "app/window/SignalClose.h"
#include "common/ByteOrder.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ChunkChain.h"
#include "logo/LogoReplace.h"
#include "logo/tests/support/StandInEncoder.h"
#include "logo/tests/support/TestJpeg.h"
#include "mpeg2lib/tests/support/TestPictures.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ProcessGroups.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

namespace stills = mpeg2lib::testing;
using decoder::Logo;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class LogoInsertionTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    std::string Still(const std::string& name) {
        return (std::filesystem::path(SamplePath("delta")).parent_path() / "stills" / name)
            .string();
    }

    std::vector<std::string> ScratchLeftovers() {
        std::vector<std::string> left;
        for (const std::string& name : DirectoryEntries(scratch_)) {
            if (name != "mpeg2lib.dll") left.push_back(name);
        }
        return left;
    }
};

TEST_F(LogoInsertionTest, WithoutAPictureSaysImageFileNotOpen) {
    const std::string file = OpenCopyOf("delta");
    Save(SaveTarget::BootLogo);
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("Image File Not Open")});
    EXPECT_TRUE(dialogs_.confirmations.empty());
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
}

TEST_F(LogoInsertionTest, NoAndCancelLeaveTheFileAndClearThePath) {
    const std::string file = OpenCopyOf("delta");
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        PickPicture(1, Still("radiologo.jpg"));
        dialogs_.confirmAnswers.push_back(answer);
        Save(SaveTarget::BootLogo);
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_TRUE(LogoCommands(Window()).chosenPicture(1).isEmpty());
        EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
    }
}

// The picture becomes the logo: the file's chunks all check, the version line shows the
// new CRC, the new logo is painted, and nothing is left in the scratch directory.
TEST_F(LogoInsertionTest, YesWritesThePictureIntoTheLogoAndShowsIt) {
    struct Case {
        std::string family;
        int slot;
        SaveTarget save;
        Logo logo;
        std::string picture;
    };
    const Case cases[] = {
        {"delta", 1, SaveTarget::BootLogo, Logo::Boot, "radiologo.jpg"},
        {"delta", 2, SaveTarget::RadioLogo, Logo::Radio, "bootlogo.jpg"},
        {"alpha", 2, SaveTarget::RadioBackground, Logo::RadioBackground, "bootlogo.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.picture);
        const std::string file = OpenCopyOf(c.family);
        PickPicture(c.slot, Still(c.picture));
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(c.save);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(StatusBarOf(Window())->state(), QStringLiteral(" Success!!"));
        const decoder::LogoTarget& target = decoder::LogoTargetOf(c.logo);
        EXPECT_EQ(StatusBarOf(Window())->chunkLine().text().toLatin1().toStdString(),
                  decoder::LogoVersionLine(image_, target));
        EXPECT_TRUE(LogoCommands(Window()).chosenPicture(c.slot).isEmpty());
        firmware::Image onDisk;
        firmware::LoadImage(onDisk, file);
        EXPECT_EQ(onDisk.ImageBuffer, image_.ImageBuffer);
        for (const firmware::ChunkEntry& entry : firmware::ChunkChain(onDisk)) {
            EXPECT_TRUE(entry.crcOk) << entry.offset;
        }
        EXPECT_LT(PaintedLogoDifferenceFrom(Still(c.picture)), stills::kEncodingLoss);
        EXPECT_EQ(ScratchLeftovers(), std::vector<std::string>{});
        EXPECT_TRUE(Window().isEnabled());
    }
}

// A PNG picture goes the way velmora-cli's logo replace takes it: the file the window writes
// holds the very bytes the engine's replacement writes from the same PNG.
TEST_F(LogoInsertionTest, APngPictureIsWrittenAsVelmoraCliWritesIt) {
    struct Case {
        std::string family;
        int slot;
        SaveTarget save;
        Logo logo;
        std::string still;
    };
    const Case cases[] = {
        {"delta", 1, SaveTarget::BootLogo, Logo::Boot, "radiologo.jpg"},
        {"alpha", 2, SaveTarget::RadioBackground, Logo::RadioBackground, "bootlogo.jpg"},
    };
    // The engine runs in a folder of its own: the window's decoder library stays untouched.
    const scratch::Scratch engineScratch =
        scratch::Scratch::Folder(temp_.file("engine-scratch"), " (the engine's folder)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.still);
        const std::string png = temp_.file("picture.png");
        ASSERT_TRUE(QImage(QString::fromStdString(Still(c.still)))
                        .save(QString::fromStdString(png), "PNG"));
        ASSERT_EQ(ReadFile(png).at(1), 'P');
        const std::string byEngine = temp_.file("engine.bin");
        logo::ReplaceLogo(engineScratch, payloads::EmbeddedResources(), SamplePath(c.family),
                          c.logo, png, byEngine);

        const std::string file = OpenCopyOf(c.family);
        PickPicture(c.slot, png);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(c.save);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(StatusBarOf(Window())->state(), QStringLiteral(" Success!!"));
        EXPECT_EQ(ReadFile(file), ReadFile(byEngine));
        EXPECT_NE(ReadFile(file), ReadFile(SamplePath(c.family)));
        EXPECT_LT(PaintedLogoDifferenceFrom(Still(c.still)), stills::kEncodingLoss);
        EXPECT_EQ(ScratchLeftovers(), std::vector<std::string>{});
    }
}

// A picture too busy for the logo's window is refused; the file is untouched.
TEST_F(LogoInsertionTest, APictureThatEncodesAboveTheLimitIsRefused) {
    const std::string file = OpenCopyOf("delta");
    const std::string noise = temp_.file("noise.jpg");
    WriteFile(noise, logo::testing::EncodeTestJpeg(720, 576, [](int x, int y) {
                  const auto v =
                      static_cast<std::uint8_t>((x * 7919 + y * 104729) * 2654435761u >> 24);
                  return logo::testing::Colour{v, static_cast<std::uint8_t>(v * 3),
                                               static_cast<std::uint8_t>(v * 5)};
              }));
    PickPicture(1, noise);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::BootLogo);
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("Wrong Size Image!!")});
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
    EXPECT_EQ(image_.ImageBuffer, ([&] {
                  firmware::Image image;
                  firmware::LoadImage(image, file);
                  return image.ImageBuffer;
              })());
    EXPECT_EQ(ScratchLeftovers(), std::vector<std::string>{});
}

// The size test at its edge, and every way an encoder can fail: only a whole still of at most
// the limit is written; everything else leaves the file. A real still is padded to the limit
// with the zero bytes a stream may hold before a start code.
TEST_F(LogoInsertionTest, TheEncodersResultIsJudgedBeforeAnythingIsWritten) {
    logo::testing::StandInEncoder encoder(temp_.path() / "stand-in", ":");
    const std::string real = mpeg2lib::testing::SampleStills()[0].stream;
    const auto realSize = static_cast<int>(ReadFile(real).size());
    const auto sized = [&](int size) {
        EXPECT_GE(size, realSize);
        return "{ head -c " + std::to_string(realSize - 4) + " " + real + "; head -c " +
               std::to_string(size - realSize) +
               " /dev/zero; printf '\\000\\000\\001\\267'; } >\"$last\"";
    };
    const std::string endCode = "printf '\\000\\000\\001\\267' >>\"$last\"";
    struct Case {
        std::string name;
        std::string body;
        std::string message;  // "Wrong Size Image!!" in a message box, else in the error box
        bool written;
    };
    const Case cases[] = {
        {"exactly the limit", sized(32'572), "", true},
        {"one byte over the limit", sized(32'573), "Wrong Size Image!!", false},
        {"a non-zero exit status", "cat " + real + " >\"$last\"; exit 3", "exit status 3", false},
        {"no output at all", "rm -f \"$last\"", "wrote no", false},
        {"the placeholder left as it was", ":", "holds no picture", false},
        {"an empty output", ": >\"$last\"", "holds no picture", false},
        {"no MPEG-2 still", "head -c 5000 /dev/zero >\"$last\"", "00 00 00 00", false},
        // An encoder that fills the disk still exits with 0, its still cut short.
        {"a still cut short", "head -c 8304 " + real + " >\"$last\"", "sequence end code", false},
        {"a still cut short, the end code put back",
         "head -c 8304 " + real + " >\"$last\"; " + endCode, "lines decode", false},
        {"a sequence header and then other bytes",
         "{ printf '\\000\\000\\001\\263'; head -c 3000 /dev/zero | tr '\\000' 'G'; } "
         ">\"$last\"; " +
             endCode,
         "not a whole picture", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        encoder.Runs(c.body);
        const std::string file = OpenCopyOf("delta");
        const std::vector<std::uint8_t> old = ReadFile(file);
        dialogs_.messages.clear();
        dialogs_.errors.clear();
        PickPicture(1, Still("radiologo.jpg"));
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(SaveTarget::BootLogo);
        if (c.written) {
            EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
            EXPECT_EQ(ReadBigEndian(ReadFile(file), 0x100006, 2), 112u + 32'572u);
            firmware::Image written;
            firmware::LoadImage(written, file);
            for (const firmware::ChunkEntry& entry : firmware::ChunkChain(written)) {
                EXPECT_TRUE(entry.crcOk) << entry.offset;
            }
        } else {
            EXPECT_EQ(ReadFile(file), old);
            const std::vector<QString>& shown =
                c.message == "Wrong Size Image!!" ? dialogs_.messages : dialogs_.errors;
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].contains(QString::fromStdString(c.message)))
                << shown[0].toStdString();
        }
        EXPECT_EQ(ScratchLeftovers(), std::vector<std::string>{});
        EXPECT_TRUE(Window().isEnabled());
    }
}

// An encoder that never ends no longer holds the window for good: at the time limit it is
// stopped, the error box says so, the window takes input again and the file is unchanged.
TEST_F(LogoInsertionTest, AnEncoderPastTheTimeLimitIsStoppedAndTold) {
    const scratch::ScopedEnv limit("VELMORA_ENCODER_TIMEOUT", "1");
    logo::testing::StandInEncoder encoder(temp_.path() / "stand-in", "sleep 1000");
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    PickPicture(1, Still("radiologo.jpg"));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::BootLogo);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(),
              "The encoder ran longer than 1 s and was stopped (VELMORA_ENCODER_TIMEOUT sets the "
              "limit in seconds); the firmware file is unchanged");
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(Window().isEnabled());
    EXPECT_EQ(ScratchLeftovers(), std::vector<std::string>{});
}

// SIGTERM while the encoder runs: the window's handler ends the encoder's whole process
// group at once, the command ends without a box, and the close follows.
TEST_F(LogoInsertionTest, ASignalDuringTheEncoderEndsItAtOnceWithoutABox) {
    struct sigaction saved {};
    ::sigaction(SIGTERM, nullptr, &saved);
    CloseOnSignals(Window());
    const std::string pgidFile = temp_.file("encoder.pgid");
    // The stand-in notes its group, then sends SIGTERM to the program that runs the batch
    // (its shell's parent) and waits for good.
    logo::testing::StandInEncoder encoder(
        temp_.path() / "stand-in",
        "cut -d' ' -f5 /proc/$$/stat >" + pgidFile +
            "; kill -TERM $(cut -d' ' -f4 /proc/$PPID/stat); sleep 1000");
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    PickPicture(1, Still("radiologo.jpg"));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    const auto start = std::chrono::steady_clock::now();
    Save(SaveTarget::BootLogo);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ::sigaction(SIGTERM, &saved, nullptr);
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_FALSE(scratch::testing::GroupLives(scratch::testing::NumberIn(pgidFile)));
    EXPECT_EQ(ReadFile(file), old);
}

// The save of a large picture, the classic way or the sharpest, with `whileWorking` run from
// the window's event loop while the save runs; whether it ran then, and whether the window
// showed meanwhile that it worked: no input taken, the busy cursor.
struct WorkingSave {
    bool ranDuringTheSave = false;
    bool shownAsWorking = false;
};

class LogoWorkTest : public LogoInsertionTest {
  protected:
    WorkingSave SaveLargePicture(bool sharpest, const std::function<void()>& whileWorking) {
        const std::string picture = temp_.file("large.jpg");
        WriteFile(picture, logo::testing::QuadrantJpeg(4000, 3000));
        Find<QAction>(Window(), QStringLiteral("sharpestLogo"))->setChecked(sharpest);
        PickPicture(1, picture);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        WorkingSave save;
        bool saving = true;
        QTimer::singleShot(0, &Window(), [&] {
            save.ranDuringTheSave = saving;
            const QCursor* cursor = QApplication::overrideCursor();
            save.shownAsWorking =
                !Window().isEnabled() && cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            whileWorking();
        });
        Save(SaveTarget::BootLogo);
        saving = false;
        return save;
    }
};

struct SignalCase {
    const char* name;
    bool sharpest;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalWhileCodingTest : public LogoWorkTest,
                              public ::testing::WithParamInterface<SignalCase> {};

// SIGTERM or SIGINT while the window stretches the picture and codes the still, the classic
// way (the stretch to a JPEG before the encoder runs) or the sharpest (in-process): the work
// ends at its next step, nothing is written and no box shown, and the window closes as on any
// signal, its scratch files and the decoder library deleted.
TEST_P(SignalWhileCodingTest, EndsTheChangeUnwrittenAndClosesTheWindow) {
    struct sigaction saved {};
    ::sigaction(GetParam().signal, nullptr, &saved);
    CloseOnSignals(Window());
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    const WorkingSave save =
        SaveLargePicture(GetParam().sharpest, [&] { ::kill(::getpid(), GetParam().signal); });
    EXPECT_TRUE(save.ranDuringTheSave);
    EXPECT_TRUE(save.shownAsWorking);
    EXPECT_TRUE(ReadFile(file) == old) << "the change was written";
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{});
    EXPECT_TRUE(Window().isEnabled());
    // The close waited for the save's end and follows it.
    EXPECT_FALSE(Window().closedQuietly());
    QCoreApplication::processEvents();
    ::sigaction(GetParam().signal, &saved, nullptr);
    EXPECT_TRUE(Window().closedQuietly());
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(LogoInsertionTest, SignalWhileCodingTest,
                         ::testing::Values(SignalCase{"ClassicTerm", false, SIGTERM},
                                           SignalCase{"ClassicInt", false, SIGINT},
                                           SignalCase{"SharpestTerm", true, SIGTERM},
                                           SignalCase{"SharpestInt", true, SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return std::string(param.param.name);
                         });

// Closing the window while the logo is coded: the change the user confirmed is written, then
// the window closes as it always does.
TEST_F(LogoWorkTest, ACloseWhileTheLogoIsCodedFollowsTheChange) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> old = ReadFile(file);
    bool closedAtOnce = true;
    const WorkingSave save = SaveLargePicture(false, [&] { closedAtOnce = Window().close(); });
    EXPECT_TRUE(save.ranDuringTheSave);
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_TRUE(ReadFile(file) != old) << "the change was not written";
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(dialogs_.modalWindows,
              (std::vector<QString>{QStringLiteral("aboutDialog"), QStringLiteral("aboutDialog")}));
}

}  // namespace
}  // namespace velmora::app::testing
