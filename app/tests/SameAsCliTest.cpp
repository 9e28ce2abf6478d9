// SPDX-License-Identifier: GPL-3.0-or-later
// Every change the window writes is the file velmora-cli writes for the same request, and
// what velmora-cli refuses the window refuses with the same words; undo and redo give back
// each of the two files exactly.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/RememberedSettings.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "common/testing/GermanLocale.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "logo/AvCodecAvailability.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Puts the same request to velmora-cli, run as a process, and to the window, then compares the
// resulting files byte for byte and the messages word for word. The window is driven by actions,
// radio buttons and key presses, while its dialogs take their answers from the queues in dialogs_,
// so a file choice or a Yes has to be queued before the step that asks for it. Where a change is
// expected, the two sides work on separate copies with the same starting bytes. A refused request
// may run on one shared file, since neither side may alter it.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// The arguments go to the process as a list without a shell, so a path with spaces stays one
// argument. The two output streams are kept apart because the tests check which of them carries
// the message. The wait is an EXPECT because gtest allows ASSERT only in functions that return
// nothing.
CliRun RunCli(const std::vector<std::string>& arguments) {
    QProcess cli;
    QStringList args;
    for (const std::string& argument : arguments) args << QString::fromStdString(argument);
    cli.start(QStringLiteral(VELMORA_CLI), args);
    EXPECT_TRUE(cli.waitForFinished(120'000)) << "velmora-cli did not end";
    return {cli.exitCode(), cli.readAllStandardOutput().toStdString(),
            cli.readAllStandardError().toStdString()};
}

// The chunk the chunk cases change: delta's third, whatever it holds.
firmware::ChunkEntry ChangedChunk(const std::string& file) {
    // The index counts from zero. The chain is read from the file at each call, so the offset
    // belongs to the file as it is at that moment.
    return firmware::ChunkChain(firmware::ImageOfFile(file)).at(2);
}

class SameAsCliTest : public WindowTest {
  protected:
    // Press sends its keys to the focus widget, and there is none until the window is active,
    // hence the wait before a test begins.
    void SetUp() override {
        Start();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    void ShowChunksWithRow(std::uint32_t offset) {
        ActionNamed(Window(), "chunks")->trigger();
        auto* table = ChunkTableOf(Window());
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString().toStdString() ==
                firmware::OffsetHex(offset)) {
                table->selectRow(row);
            }
        }
        ASSERT_EQ(table->selectedOffset(), offset);
    }

    // The key goes to the widget that has the focus, as a real key press would, so the shortcut is
    // resolved from there. Some widget must have the focus, which SetUp and ShowChunksWithRow
    // prepare.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// One kind of change: what the window is asked, and the same request of velmora-cli.
struct ChangeCase {
    const char* name;
    // Gets the path of the copy the window has open, and queues its own file choices and
    // confirmations.
    std::function<void(const std::string& file)> inWindow;
    // Gets the path of the copy set aside for velmora-cli, so that neither side sees the other's
    // change.
    std::function<std::vector<std::string>(const std::string& file)> cliArguments;
};

TEST_F(SameAsCliTest, EachChangeIsTheFileVelmoraCliWritesAndUndoRedoGiveBothBack) {
    const std::string picture = temp_.file("picture.jpg");
    WriteFile(picture, logo::testing::QuadrantJpeg(720, 576));
    const std::string payload = temp_.file("payload.bin");
    WriteFile(payload, std::vector<std::uint8_t>(0x900, 0x5A));
    // delta with one chunk's CRC spoilt, for the repair.
    std::vector<std::uint8_t> damaged = ReadFile(SamplePath("delta"));
    damaged[ChangedChunk(SamplePath("delta")).offset + firmware::kChunkCrcAt] ^= 0x01;

    const ChangeCase cases[] = {
        {"GUI install",
         [&](const std::string&) {
             ActionNamed(Window(), "gui")->trigger();
             BrandRadio(Window(), brandgui::Layout::F0000, brandgui::Brand::Starsat)
                 ->setChecked(true);
             dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
             Save(SaveTarget::GuiF0000);
         },
         [](const std::string& file) {
             return std::vector<std::string>{"gui", "install", file, "Starsat"};
         }},
        {"boot logo replaced",
         [&](const std::string&) {
             PickPicture(1, picture);
             dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
             Save(SaveTarget::BootLogo);
         },
         [&](const std::string& file) {
             return std::vector<std::string>{"logo", "replace", file, "boot", picture};
         }},
        {"payload replaced",
         [&](const std::string& file) {
             ShowChunksWithRow(ChangedChunk(file).offset);
             dialogs_.fileChoices.push_back(QString::fromStdString(payload));
             dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
             Press(Qt::Key_R, Qt::ControlModifier);
         },
         [&](const std::string& file) {
             return std::vector<std::string>{
                 "chunk", "replace", file, firmware::OffsetHex(ChangedChunk(file).offset), payload};
         }},
        {"CRCs repaired",
         [&](const std::string&) {
             ShowChunksWithRow(0);
             dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
             // velmora-cli fixcrc kept this content as an original: the box offers its
             // failing CRC as a read to check, and the user ticks it.
             dialogs_.tickAnswers.push_back({true});
             Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
         },
         [](const std::string& file) {
             return std::vector<std::string>{"fixcrc", file};
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool repair = std::string(c.name) == "CRCs repaired";
        const std::vector<std::uint8_t> original = repair ? damaged : ReadFile(SamplePath("delta"));
        const std::string byCli = temp_.file("cli.bin");
        WriteFile(byCli, original);
        const CliRun cli = RunCli(c.cliArguments(byCli));
        ASSERT_EQ(cli.exitCode, 0) << cli.err;

        const std::string file = OpenCopyOf("delta", &original);
        c.inWindow(file);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(ReadFile(file), ReadFile(byCli));
        EXPECT_NE(ReadFile(file), original);

        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ReadFile(file), original);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ReadFile(file), ReadFile(byCli));
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

// A payload velmora-cli chunk replace refuses, the window refuses with the same words (but
// for the command-line option that would allow it), and writes nothing.
TEST_F(SameAsCliTest, APayloadChunkReplaceRefusesIsRefusedWithItsWords) {
    const std::string sample = SamplePath("delta");
    const firmware::ChunkEntry chunk = ChangedChunk(sample);
    const std::uint32_t room = chunk.header.Offset - firmware::kChunkHeaderSize;
    // The last chunk, followed by bytes that are not erased flash.
    std::vector<std::uint8_t> withTail = ReadFile(sample);
    const firmware::ChunkEntry last = firmware::ChunkChain(firmware::ImageOfFile(sample)).back();
    const std::uint64_t lastEnd = firmware::ChunkEnd(last.offset, last.header.Length);
    ASSERT_LT(lastEnd + 16, withTail.size());
    withTail[lastEnd + 8] = 0x42;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> firmware;
        std::uint32_t offset;
        std::vector<std::uint8_t> payload;
        std::string cliSaysMore;   // what velmora-cli adds for its own option
        bool refusedBeforeAsking;  // told before "Do You Want To Change?", which is not shown
    };
    const Case cases[] = {
        {"empty", ReadFile(sample), chunk.offset, {}, "", true},
        {"into the next chunk", ReadFile(sample), chunk.offset,
         std::vector<std::uint8_t>(room + 1, 0x11), "", false},
        {"over data behind the last chunk", withTail, last.offset,
         std::vector<std::uint8_t>(last.header.Length - 112 + 16, 0x22),
         " (--overwrite-tail writes over them)", false},
        {"larger than an image", ReadFile(sample), chunk.offset,
         std::vector<std::uint8_t>(firmware::ImageCapacity + 1, 0x33), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string payload = temp_.file("payload.bin");
        WriteFile(payload, c.payload);
        const std::string file = OpenCopyOf("delta", &c.firmware);
        const CliRun cli =
            RunCli({"chunk", "replace", file, firmware::OffsetHex(c.offset), payload});
        ASSERT_EQ(cli.exitCode, 2) << cli.out;
        EXPECT_EQ(ReadFile(file), c.firmware);

        ShowChunksWithRow(c.offset);
        dialogs_.errors.clear();
        dialogs_.confirmations.clear();
        dialogs_.fileChoices.push_back(QString::fromStdString(payload));
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Press(Qt::Key_R, Qt::ControlModifier);
        dialogs_.confirmAnswers.clear();
        if (c.refusedBeforeAsking) {
            EXPECT_TRUE(dialogs_.confirmations.empty());
        }
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ("velmora-cli: " + dialogs_.errors[0].toStdString() + c.cliSaysMore + "\n",
                  cli.err);
        EXPECT_EQ(ReadFile(file), c.firmware);
    }
}

// With "Sharpest logo that fits" on, the save writes what velmora-cli logo replace --fit
// writes and the status bar tells what it tells; the choice is kept in the settings, and is
// offered in the logo view's context menu and the save button's menu.
TEST_F(SameAsCliTest, TheSharpestLogoIsWhatLogoReplaceFitWritesAndTells) {
    QAction* sharpest = Find<QAction>(Window(), QStringLiteral("sharpestLogo"));
    EXPECT_FALSE(sharpest->isChecked());  // the classic encoder until the user chooses
    EXPECT_TRUE(LogoFrame(Window())->actions().contains(sharpest));
    ASSERT_NE(ActionNamed(Window(), "save")->menu(), nullptr);
    EXPECT_TRUE(ActionNamed(Window(), "save")->menu()->actions().contains(sharpest));
    sharpest->setChecked(true);
    EXPECT_TRUE(RememberedSharpestLogo());

    struct Picture {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string told;  // how the report begins
    };
    const Picture pictures[] = {
        {"picture.jpg", logo::testing::QuadrantJpeg(720, 576), "velmora-cli: --fit: quantiser "},
        // Rows a pixel apart: of them only the classic encoding's still fits the boot logo.
        {"rows.png",
         logo::testing::EncodeTestPng(720, 576,
                                      [](int, int y) {
                                          const std::uint8_t grey = y % 2 == 0 ? 0 : 255;
                                          return logo::testing::Colour{grey, grey, grey};
                                      }),
         "velmora-cli: --fit: the classic encoding's still, "},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::string picture = temp_.file(p.name);
        WriteFile(picture, p.bytes);
        const std::string byCli = temp_.file("cli.bin");
        WriteFile(byCli, ReadFile(SamplePath("delta")));
        const CliRun cli = RunCli({"logo", "replace", byCli, "boot", picture, "--fit"});
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        EXPECT_EQ(cli.err.rfind(p.told, 0), 0u) << cli.err;

        const std::string file = OpenCopyOf("delta");
        PickPicture(1, picture);
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        Save(SaveTarget::BootLogo);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        EXPECT_EQ(ReadFile(file), ReadFile(byCli));
        EXPECT_EQ("velmora-cli: " + StatusBarOf(Window())->chunkLine().text().toStdString() + "\n",
                  cli.err);
    }

    sharpest->setChecked(false);
    EXPECT_FALSE(RememberedSharpestLogo());
}

// Under the user's locale, here German with its decimal comma, as the window takes it from the
// environment, the status bar's --fit line is still the very text velmora-cli prints: dots in
// the matrix's scale and the decibels beside the commas of the thousands.
TEST_F(SameAsCliTest, TheSharpestLogosLineIsVelmoraClisUnderALocaleWithADecimalComma) {
    const std::string picture = temp_.file("picture.jpg");
    WriteFile(picture, logo::testing::QuadrantJpeg(720, 576));
    const std::string byCli = temp_.file("cli.bin");
    WriteFile(byCli, ReadFile(SamplePath("delta")));
    const CliRun cli = RunCli({"logo", "replace", byCli, "boot", picture, "--fit"});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;

    const velmora::testing::GermanLocale german;
    ASSERT_TRUE(german.Set()) << "cannot build the German locale (scripts/setup.sh installs "
                                 "localedef's sources, the locales package)";
    Find<QAction>(Window(), QStringLiteral("sharpestLogo"))->setChecked(true);
    OpenCopyOf("delta");
    PickPicture(1, picture);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::BootLogo);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ("velmora-cli: " + StatusBarOf(Window())->chunkLine().text().toStdString() + "\n",
              cli.err);
}

// Without libavcodec the choice is disabled, its tooltip names the package, and the save
// writes the classic encoder's still even where the settings ask for the sharpest.
TEST_F(SameAsCliTest, WithoutLibavcodecTheClassicEncoderWrites) {
    const std::string picture = temp_.file("picture.jpg");
    WriteFile(picture, logo::testing::QuadrantJpeg(720, 576));
    const std::string byCli = temp_.file("cli.bin");
    WriteFile(byCli, ReadFile(SamplePath("delta")));
    const CliRun cli = RunCli({"logo", "replace", byCli, "boot", picture});
    ASSERT_EQ(cli.exitCode, 0) << cli.err;

    QAction* sharpest = Find<QAction>(Window(), QStringLiteral("sharpestLogo"));
    sharpest->setChecked(true);
    LogoCommands(Window()).setStillEncoderCheck([] { return false; });
    const std::string file = OpenCopyOf("delta");
    ActionNamed(Window(), "logo")->trigger();
    EXPECT_FALSE(sharpest->isEnabled());
    EXPECT_TRUE(sharpest->toolTip().contains(QString::fromStdString(logo::AvCodecPackage())))
        << sharpest->toolTip().toStdString();

    PickPicture(1, picture);
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Save(SaveTarget::BootLogo);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(ReadFile(file), ReadFile(byCli));
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text().toStdString() + "\n", cli.out);
}

}  // namespace
}  // namespace velmora::app::testing
