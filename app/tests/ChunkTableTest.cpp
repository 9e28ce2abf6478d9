// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/chunks/ChunkTable.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "common/ByteOrder.h"
#include "common/TextEscape.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkListing.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageDiff.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class ChunkTableTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    ChunkTable* Table() { return ChunkTableOf(Window()); }
    void ShowChunks() { ActionNamed(Window(), "chunks")->trigger(); }
    int Rows() { return Table()->model()->rowCount(); }
    int Columns() { return Table()->model()->columnCount(); }
    // What the table shows in a cell, as `role` asks it.
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) {
        return Table()->model()->index(row, column).data(role);
    }
    QString Head(int column) {
        return Table()->model()->headerData(column, Qt::Horizontal).toString();
    }

    std::vector<firmware::ChunkListingRow> ShownRows() { return ShownChunkRows(*Table()); }
    static std::vector<firmware::ChunkListingRow> ListedRows(const std::string& file) {
        return ListedChunkRows(file);
    }
};

// Ctrl+K shows the rows of the chunk listing under the listing's heads, the first row
// selected and the keyboard in the table; the window grows to show it, and the status bar
// counts the chunks.
TEST_F(ChunkTableTest, ShowsTheChunkListingWithItsFirstRowSelected) {
    const std::string file = OpenCopyOf("delta");
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    QTest::keyClick(&Window(), Qt::Key_K, Qt::ControlModifier);

    ASSERT_TRUE(Table()->isVisible());
    for (int column = 0; column < Columns(); ++column) {
        EXPECT_EQ(Head(column).toStdString(),
                  firmware::kChunkListingColumns[static_cast<std::size_t>(column)]);
    }
    const std::vector<firmware::ChunkListingRow> listed = ListedRows(file);
    ASSERT_GT(listed.size(), 2u);
    EXPECT_EQ(ShownRows(), listed);
    EXPECT_EQ(Table()->currentIndex().row(), 0);
    EXPECT_TRUE(Table()->hasFocus());
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(Table()->currentIndex().row(), 1);
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("%1 chunks, every CRC matches").arg(listed.size()));
    EXPECT_EQ(Window().size(), QSize(600, 45 + 286 + 19));
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A damaged file with a chunk every 16 bytes, each header overlapping the next seven and
// each Length reaching the end of the file: every row is the listing's, the texts escaped,
// every row painted as BAD, the first selected; a selected row deep in the chain is kept when
// the table is painted again, and the comparison with a copy changed near its end marks
// exactly the chunks whose coverage holds the change.
TEST_F(ChunkTableTest, ADenseChainIsShownRowForRowAsTheListing) {
    constexpr std::uint32_t kSize = 64 * 1024;
    std::vector<std::uint8_t> bytes(kSize);
    std::uint32_t state = 7;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    for (std::uint32_t at = 0; at < kSize; at += 16) {
        WriteBigEndian(std::span(bytes), at + firmware::kChunkLengthAt, kSize - at - 16);
        WriteBigEndian(std::span(bytes), at + firmware::kChunkOffsetAt, 16);
    }
    const std::string file = OpenCopyOf("dense", &bytes);
    ShowChunks();
    const std::vector<firmware::ChunkListingRow> listed = ListedRows(file);
    ASSERT_GT(listed.size(), 4000u);
    EXPECT_EQ(ShownRows(), listed);
    EXPECT_EQ(Table()->currentIndex().row(), 0);
    for (const int row : {0, 1000, Rows() - 1}) {
        EXPECT_EQ(Cell(row, 5).toString(), QStringLiteral("BAD"));
        EXPECT_TRUE(Cell(row, 0, Qt::BackgroundRole).isValid());
    }
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("%1 chunks, %1 with a CRC that does not match").arg(listed.size()));

    Table()->selectRow(3000);
    const std::optional<std::uint32_t> deep = Table()->selectedOffset();
    ASSERT_TRUE(deep.has_value());
    EXPECT_EQ(Table()->selectedChunk()->offset, *deep);
    ChunkCommands(Window()).paint(deep);
    EXPECT_EQ(Table()->currentIndex().row(), 3000);

    std::vector<std::uint8_t> other = bytes;
    other[kSize - 8] ^= 0xFF;
    const std::string otherFile = temp_.file("other.bin");
    WriteFile(otherFile, other);
    dialogs_.fileChoices.push_back(QString::fromStdString(otherFile));
    ActionNamed(Window(), "compare")->trigger();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    const firmware::ImageDiff diff =
        firmware::DiffImages(firmware::ImageOfFile(file), firmware::ImageOfFile(otherFile));
    ASSERT_EQ(Rows(), static_cast<int>(diff.chunks.size()));
    for (int row = 0; row < Rows(); ++row) {
        const firmware::ChunkDiff& position = diff.chunks[static_cast<std::size_t>(row)];
        ASSERT_EQ(Cell(row, 0).toString().toStdString(), firmware::OffsetHex(position.offset));
        ASSERT_EQ(Cell(row, 1).toString().toStdString(),
                  firmware::DifferenceText(position, {"only here", "only there"}));
        ASSERT_EQ(Cell(row, 1, Qt::ToolTipRole), Cell(row, 1));
    }
}

// A chunk whose CRC does not match says "BAD" and is painted apart from the others.
TEST_F(ChunkTableTest, AChunkWhoseCrcFailsStandsOut) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfBytes(bytes, "delta.bin"));
    ASSERT_GT(chain.size(), 2u);
    bytes[chain[1].offset + firmware::kChunkNameAt] ^= 0x20;  // covered by its CRC
    OpenCopyOf("delta", &bytes);
    ShowChunks();

    ASSERT_EQ(Rows(), static_cast<int>(chain.size()));
    EXPECT_EQ(Cell(1, 5).toString(), QStringLiteral("BAD"));
    EXPECT_EQ(Cell(0, 5).toString(), QStringLiteral("ok"));
    EXPECT_NE(Cell(1, 0, Qt::BackgroundRole), Cell(0, 0, Qt::BackgroundRole));
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("%1 chunks, 1 with a CRC that does not match").arg(chain.size()));
}

// The table shows the file that is open: Open of another file shows that file's chunks; the
// brand panels and the logo view take its place, and it theirs.
TEST_F(ChunkTableTest, FollowsTheOpenFileAndTakesTurnsWithTheOtherViews) {
    ShowChunks();  // no file yet: nothing to show, nothing said
    EXPECT_FALSE(Table()->isVisible());
    OpenCopyOf("delta");
    ShowChunks();
    const std::string alpha = OpenCopyOf("alpha");
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_EQ(ShownRows(), ListedRows(alpha));

    ActionNamed(Window(), "gui")->trigger();
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_TRUE(BrandPanelOf(Window(), brandgui::Layout::A0000)->isVisible());
    ShowChunks();
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_FALSE(BrandPanelOf(Window(), brandgui::Layout::A0000)->isVisible());
    EXPECT_FALSE(ActionNamed(Window(), "save")->isVisible());
    ActionNamed(Window(), "logo")->trigger();
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_TRUE(LogoFrame(Window())->isVisible());
    EXPECT_TRUE(dialogs_.errors.empty());
}

// Ctrl+E and Ctrl+Shift+E (also in the table's context menu) write the selected row's whole
// chunk or its payload where the user says, the bytes velmora-cli chunk extract writes; the
// name proposed is the chunk's, beside the firmware. Cancel writes nothing, and the firmware
// file itself is refused and stays as it was.
TEST_F(ChunkTableTest, ExtractWritesTheSelectedChunkOrItsPayload) {
    const std::string file = OpenCopyOf("delta");
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    ShowChunks();
    Table()->selectRow(2);
    const firmware::Image image = firmware::ImageOfFile(file);
    const firmware::ChunkEntry chunk = firmware::ChunkChain(image)[2];
    const QString folder = QString::fromStdString(temp_.path().string());
    struct Case {
        Qt::KeyboardModifiers keys;
        firmware::ChunkPart part;
        const char* suffix;
    };
    for (const Case& c : {Case{Qt::ControlModifier, firmware::ChunkPart::Whole, ".bin"},
                          Case{Qt::ControlModifier | Qt::ShiftModifier,
                               firmware::ChunkPart::Payload, "-payload.bin"}}) {
        SCOPED_TRACE(c.suffix);
        const std::string out = temp_.file(std::string("out") + c.suffix);
        dialogs_.saveChoices.push_back(QString::fromStdString(out));
        QTest::keyClick(Table(), Qt::Key_E, c.keys);
        EXPECT_TRUE(dialogs_.saveChoices.empty());
        EXPECT_EQ(ReadFile(out), firmware::ChunkBytes(image, chunk, c.part));
        EXPECT_EQ(dialogs_.saveDialogProposals.back(),
                  folder + QStringLiteral("/%1%2")
                               .arg(QString::fromStdString(chunk.header.Name).trimmed())
                               .arg(QLatin1String(c.suffix)));
    }
    QStringList menu;
    for (const QAction* action : Table()->actions()) menu << action->objectName();
    EXPECT_EQ(menu, (QStringList{"extractChunk", "extractPayload", "replacePayload", "repairCrcs",
                                 "compare", "endComparison"}));

    const std::vector<std::string> before = DirectoryEntries(temp_.path());
    dialogs_.saveChoices.push_back(std::nullopt);
    Find<QAction>(*Table(), QStringLiteral("extractChunk"))->trigger();
    EXPECT_EQ(DirectoryEntries(temp_.path()), before);
    const std::vector<std::uint8_t> firmwareBytes = ReadFile(file);
    dialogs_.saveChoices.push_back(QString::fromStdString(file));
    Find<QAction>(*Table(), QStringLiteral("extractPayload"))->trigger();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(ReadFile(file), firmwareBytes);
}

// A file without chunks shows an empty table that says so; a file gone from the disk is told
// in an error box, and no table shows.
TEST_F(ChunkTableTest, AFileWithoutChunksOrGoneIsTold) {
    const std::vector<std::uint8_t> stub(10, 0);  // shorter than a chunk header
    const std::string file = OpenCopyOf("stub", &stub);
    ShowChunks();
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(), QStringLiteral("no chunk found"));
    EXPECT_TRUE(dialogs_.errors.empty());

    std::filesystem::remove(file);
    ShowChunks();
    EXPECT_FALSE(Table()->isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(file)))
        << dialogs_.errors[0].toStdString();
}

// Ctrl+R: the chosen file becomes the selected chunk's payload after "Do You Want To
// Change?"; Cancel in the dialog and No in the question write nothing. The table shows the
// changed file with the chunk still selected, and Ctrl+Z takes the change back.
TEST_F(ChunkTableTest, ReplacePayloadWritesTheChosenFileIntoTheSelectedChunk) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    ShowChunks();
    Table()->selectRow(2);
    const firmware::Image image = firmware::ImageOfFile(file);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const std::string payload = temp_.file("new-payload.bin");
    WriteFile(payload, std::vector<std::uint8_t>(0x400, 0xA5));

    dialogs_.fileChoices.push_back(std::nullopt);
    QTest::keyClick(Table(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(dialogs_.confirmations.empty());
    EXPECT_EQ(dialogs_.openDialogStarts.back(), QString::fromStdString(temp_.path().string()));
    dialogs_.fileChoices.push_back(QString::fromStdString(payload));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    QTest::keyClick(Table(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.confirmations.back(), QStringLiteral("Do You Want To Change?"));
    EXPECT_EQ(ReadFile(file), original);

    dialogs_.fileChoices.push_back(QString::fromStdString(payload));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    QTest::keyClick(Table(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(ReadFile(file),
              firmware::ImageWithChunkPayload(image, chain, chain[2], ReadFile(payload)));
    EXPECT_EQ(ShownRows(), ListedRows(file));
    EXPECT_EQ(Table()->selectedOffset(), chain[2].offset);
    EXPECT_EQ(StatusBarOf(Window())->state(), QStringLiteral("Success!!"));

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_EQ(ShownRows(), ListedRows(file));
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("Undone: payload of %1 replaced")
                  .arg(QString::fromStdString(PrintableText(chain[2].header.Name))));
}

// A payload the chunk cannot take (one that would run into the next chunk, or grow the last
// chunk over data) is refused before "Do You Want To Change?", as an empty one is: the user
// is never asked about a change that cannot be written.
TEST_F(ChunkTableTest, APayloadTheChunkCannotTakeIsRefusedBeforeTheQuestion) {
    const std::string file = OpenCopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    ShowChunks();
    const std::string tooLong = temp_.file("too-long.bin");
    WriteFile(tooLong, std::vector<std::uint8_t>(0x10000, 0x5A));
    const std::string empty = temp_.file("empty.bin");
    WriteFile(empty, std::vector<std::uint8_t>{});
    for (const std::string& payload : {tooLong, empty}) {
        SCOPED_TRACE(payload);
        dialogs_.errors.clear();
        Table()->selectRow(4);
        dialogs_.fileChoices.push_back(QString::fromStdString(payload));
        ActionNamed(Window(), "replacePayload")->trigger();
        EXPECT_TRUE(dialogs_.confirmations.empty());
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].startsWith(QStringLiteral("Cannot replace the payload of")))
            << dialogs_.errors[0].toStdString();
        EXPECT_EQ(ReadFile(file), original);
    }
}

// A chunk whose name is bytes that are no text (a damaged or hostile file) is named in the
// refusal boxes of the table's commands as its row shows it, escaped byte by byte, never as
// raw bytes that the box would show as replacement characters or not at all.
TEST_F(ChunkTableTest, RefusalsNameAChunkOfOddBytesAsItsRowShowsIt) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    constexpr int kRow = 4;
    const std::uint32_t at =
        firmware::ChunkChain(firmware::ImageOfBytes(bytes, "delta.bin"))[kRow].offset;
    const std::uint8_t oddName[] = {0xB2, 0x0E, 0x9C, 0x17, 0xC3};
    std::ranges::fill(
        std::span(bytes).subspan(at + firmware::kChunkNameAt, firmware::kChunkTextSize), 0);
    std::ranges::copy(oddName, bytes.begin() + at + firmware::kChunkNameAt);
    const std::string file = OpenCopyOf("delta", &bytes);
    ShowChunks();
    Table()->selectRow(kRow);
    const QString shownName = Cell(kRow, 6).toString();
    ASSERT_EQ(shownName, QStringLiteral("\\xB2\\x0E\\x9C\\x17\\xC3"));
    const QString named = QStringLiteral("the chunk %1 at %2")
                              .arg(shownName, QString::fromStdString(firmware::OffsetHex(at)));

    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const std::string tooLong = temp_.file("too-long.bin");
    WriteFile(tooLong, std::vector<std::uint8_t>(0x10000, 0x5A));
    const Case cases[] = {
        {"a payload that runs into the next chunk",
         [&] {
             dialogs_.fileChoices.push_back(QString::fromStdString(tooLong));
             dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
             ActionNamed(Window(), "replacePayload")->trigger();
             EXPECT_EQ(ReadFile(file), bytes);
         }},
        {"the chunk changed while the save dialog is open",
         [&] {
             dialogs_.saveChoices.push_back(QString::fromStdString(temp_.file("out.bin")));
             dialogs_.whileChoosingFile = [&] {
                 std::vector<std::uint8_t> changed = bytes;
                 changed[at + firmware::kChunkHeaderSize + 5] ^= 0x01;
                 WriteFile(file, changed);
             };
             Find<QAction>(*Table(), QStringLiteral("extractChunk"))->trigger();
             dialogs_.whileChoosingFile = {};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.errors.clear();
        c.command();
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].contains(named)) << dialogs_.errors[0].toStdString();
        EXPECT_FALSE(dialogs_.errors[0].contains(QChar::ReplacementCharacter));
    }
}

// Ctrl+Shift+R is offered only while a CRC fails. Its box lists each repair as velmora-cli
// fixcrc prints it and a chunk it leaves alone; No writes nothing, Yes writes fixcrc's bytes.
TEST_F(ChunkTableTest, RepairCrcsListsTheRepairsAndWritesThemOnYes) {
    const std::string sample = SamplePath("delta");
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfFile(sample));
    std::vector<std::uint8_t> damaged = ReadFile(sample);
    damaged[chain[1].offset + firmware::kChunkCrcAt] ^= 0x01;
    damaged[chain[3].offset + firmware::kChunkNameAt + 1] ^= 0x20;
    const firmware::RepairedCrcs expected =
        firmware::RepairCrcs(firmware::ImageOfBytes(damaged, "delta.bin"));
    ASSERT_EQ(expected.repairs.size(), 2u);

    OpenCopyOf("delta");
    ShowChunks();
    EXPECT_FALSE(Find<QAction>(*Table(), QStringLiteral("repairCrcs"))->isEnabled());

    const std::string file = OpenCopyOf("delta", &damaged);
    ShowChunks();
    QAction* repair = Find<QAction>(*Table(), QStringLiteral("repairCrcs"));
    ASSERT_TRUE(repair->isEnabled());
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    repair->trigger();
    ASSERT_EQ(dialogs_.confirmations.size(), 1u);
    for (const firmware::CrcRepair& line : expected.repairs) {
        EXPECT_TRUE(
            dialogs_.confirmations[0].contains(QString::fromStdString(firmware::RepairLine(line))));
    }
    EXPECT_EQ(ReadFile(file), damaged);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    repair->trigger();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(ReadFile(file), expected.bytes);
    EXPECT_FALSE(repair->isEnabled());
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("%1 chunks, every CRC matches").arg(chain.size()));

    // A last chunk cut short by the end of the file keeps its CRC; the box says so.
    std::vector<std::uint8_t> cut = ReadFile(sample);
    cut.resize(chain.back().offset + firmware::kChunkHeaderSize + 4);
    const std::string cutFile = OpenCopyOf("delta", &cut);
    ShowChunks();
    ASSERT_TRUE(repair->isEnabled());
    repair->trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].contains(QString::fromStdString(
        firmware::PastTheEndLine(firmware::ChunkChain(firmware::ImageOfFile(cutFile)).back()))));
    EXPECT_EQ(ReadFile(cutFile), cut);

    // Another program damages one more chunk while the box is shown: what would be written
    // is no longer what the box listed, so nothing is written.
    const std::string again = OpenCopyOf("delta", &damaged);
    ShowChunks();
    std::vector<std::uint8_t> meanwhile = damaged;
    meanwhile[chain[4].offset + firmware::kChunkCrcAt] ^= 0x01;
    dialogs_.whileConfirming = [&] { WriteFile(again, meanwhile); };
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    // The store kept this damaged content as the file's original by the repair above: its
    // failing CRCs are offered unticked, as reads to check; the user ticks them.
    dialogs_.tickAnswers.push_back({true, true});
    repair->trigger();
    dialogs_.whileConfirming = {};
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(),
              again +
                  " was changed outside Velmora since the repairs were listed; nothing was "
                  "written.");
    EXPECT_EQ(ReadFile(again), meanwhile);
}

// A dump whose CRC fails as it was read (the kept original fails the same way) is likely a
// bad read: the box says so and offers the chunk unticked; Yes then repairs only what is
// ticked. Without a kept original the box warns once that a failing CRC can mean a bad read.
TEST_F(ChunkTableTest, ACrcThatFailedAsTheChipWasReadIsOfferedUnticked) {
    const std::string sample = SamplePath("delta");
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfFile(sample));
    std::vector<std::uint8_t> damaged = ReadFile(sample);
    damaged[chain[1].offset + firmware::kChunkCrcAt] ^= 0x01;  // as read from the chip
    const std::string file = OpenCopyOf("delta", &damaged);
    ShowChunks();
    QAction* repair = Find<QAction>(*Table(), QStringLiteral("repairCrcs"));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::No);
    repair->trigger();
    ASSERT_EQ(dialogs_.confirmations.size(), 1u);
    EXPECT_TRUE(dialogs_.confirmations[0].endsWith(
        QStringLiteral("Beware: ") +
        QString::fromStdString(std::string(firmware::kRepairMayHideBadRead)) + '.'));

    // A change of another chunk keeps the dump, as read, as the file's original.
    std::vector<std::uint8_t> payload(16, 0x5A);
    const std::string payloadFile = temp_.file("payload.bin");
    WriteFile(payloadFile, payload);
    Table()->selectRow(static_cast<int>(chain.size()) - 1);
    dialogs_.fileChoices.push_back(QString::fromStdString(payloadFile));
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    Find<QAction>(*Table(), QStringLiteral("replacePayload"))->trigger();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    const std::vector<std::uint8_t> changed = ReadFile(file);

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    repair->trigger();
    ASSERT_EQ(dialogs_.tickedLines.size(), 1u);
    ASSERT_EQ(dialogs_.tickedLines[0].size(), 1u);
    EXPECT_FALSE(dialogs_.tickedLines[0][0].ticked);
    EXPECT_TRUE(dialogs_.confirmations.back().contains(QString::fromStdString(
        firmware::SuspectReadLine(firmware::ChunkChain(firmware::ImageOfFile(file))[1]))));
    EXPECT_EQ(ReadFile(file), changed) << "an unticked chunk is not repaired";

    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    dialogs_.tickAnswers.push_back({true});
    repair->trigger();
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(firmware::ChunkChain(firmware::ImageOfFile(file))[1].crcOk);
}

// Ctrl+D compares the open file with another image: a column says what velmora-cli diff says
// of each chunk position (a chunk only the other has gets its row), the rows are coloured by
// it, and the status bar gives diff's count. Esc, or Ctrl+D again, ends the comparison.
TEST_F(ChunkTableTest, CompareMarksEachChunkAsDiffDoesUntilItEnds) {
    const std::string sample = SamplePath("delta");
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfFile(sample));
    ASSERT_GT(chain.size(), 4u);
    // The other image: a payload byte changed, and its chain ended a chunk earlier.
    std::vector<std::uint8_t> other = ReadFile(sample);
    other[chain[2].offset + firmware::kChunkHeaderSize + 5] ^= 0xFF;
    const std::uint32_t lastButOne = chain[chain.size() - 2].offset;
    std::fill_n(other.begin() + lastButOne + firmware::kChunkOffsetAt, 4, 0);
    const std::string shorter = temp_.file("shorter.bin");
    WriteFile(shorter, other);
    const std::string longer = temp_.file("longer.bin");
    WriteFile(longer, ReadFile(sample));

    struct Case {
        const char* name;
        std::string open;
        std::string compared;
        firmware::ChunkDifference alone;
    };
    const Case cases[] = {
        {"the open file has one chunk more", longer, shorter, firmware::ChunkDifference::OnlyA},
        {"the other file has one chunk more", shorter, longer, firmware::ChunkDifference::OnlyB},
    };
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window().openFile(c.open);
        ShowChunks();
        dialogs_.fileChoices.push_back(QString::fromStdString(c.compared));
        QTest::keyClick(Table(), Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        // The first comparison's dialog starts beside the open file, the next at its choice.
        EXPECT_EQ(dialogs_.openDialogStarts.back(),
                  &c == &cases[0] ? QString::fromStdString(temp_.path().string())
                                  : QString::fromStdString(shorter));

        const firmware::ImageDiff diff =
            firmware::DiffImages(firmware::ImageOfFile(c.open), firmware::ImageOfFile(c.compared));
        ASSERT_EQ(Rows(), static_cast<int>(diff.chunks.size()));
        EXPECT_EQ(Head(1), QStringLiteral("COMPARED"));
        int sameRow = -1;
        for (int row = 0; row < Rows(); ++row) {
            const firmware::ChunkDiff& position = diff.chunks[static_cast<std::size_t>(row)];
            EXPECT_EQ(Cell(row, 0).toString().toStdString(), firmware::OffsetHex(position.offset));
            EXPECT_EQ(Cell(row, 1).toString().toStdString(),
                      firmware::DifferenceText(position, {"only here", "only there"}));
            if (position.status == firmware::ChunkDifference::Same) sameRow = row;
        }
        EXPECT_EQ(Cell(2, 1).toString().toStdString(),
                  "changed: payload (1 payload bytes differ, the first at " +
                      firmware::OffsetHex(chain[2].offset + firmware::kChunkHeaderSize + 5) + ")");
        const int aloneRow = Rows() - 1;
        EXPECT_EQ(diff.chunks.back().status, c.alone);
        ASSERT_GE(sameRow, 0);
        EXPECT_NE(Cell(2, 3, Qt::BackgroundRole), Cell(sameRow, 3, Qt::BackgroundRole));
        EXPECT_NE(Cell(aloneRow, 3, Qt::BackgroundRole), Cell(sameRow, 3, Qt::BackgroundRole));
        EXPECT_EQ(StatusBarOf(Window())->chunkLine().text().toStdString(),
                  "Against " + std::filesystem::path(c.compared).filename().string() + ": " +
                      firmware::DiffSummary(diff));
        // A view beside the table finds each row's chunk by its roles: its offset in the
        // open file (none for a chunk only the other image has) and its name.
        EXPECT_EQ(Cell(aloneRow, 0, ChunkChainModel::OffsetRole).isValid(),
                  c.alone == firmware::ChunkDifference::OnlyA);
        EXPECT_EQ(Cell(2, 0, ChunkChainModel::OffsetRole).toUInt(), chain[2].offset);
        EXPECT_EQ(Cell(2, 5, ChunkChainModel::NameRole).toString(), Cell(2, 7).toString());
        // A chunk only the other image has is not one of the open file's.
        Table()->selectRow(aloneRow);
        EXPECT_EQ(Table()->selectedOffset().has_value(),
                  c.alone == firmware::ChunkDifference::OnlyA);

        QTest::keyClick(Table(), Qt::Key_Escape);
        EXPECT_EQ(Columns(), 9);
        EXPECT_EQ(ShownRows(), ListedRows(c.open));
    }
    dialogs_.fileChoices.push_back(QString::fromStdString(longer));
    QTest::keyClick(Table(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Columns(), 10);
    QTest::keyClick(Table(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Columns(), 9);
    EXPECT_TRUE(dialogs_.fileChoices.empty());
    EXPECT_TRUE(dialogs_.errors.empty());

    // An image that cannot be read (a folder) is told; the table shows the open file alone.
    dialogs_.fileChoices.push_back(QString::fromStdString(temp_.path().string()));
    QTest::keyClick(Table(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(temp_.path().string())));
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_EQ(Columns(), 9);
    EXPECT_EQ(ShownRows(), ListedRows(shorter));
}

}  // namespace
}  // namespace velmora::app::testing
