// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/ChunkTable.h"
#include "app/window/FittedTextPanel.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkListing.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;

class ChunkTableTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    ChunkTable* Table() { return ChunkTableOf(Window()); }
    void ShowChunks() { ActionNamed(Window(), "chunks")->trigger(); }

    // The table's cells, row by row, as the listing's rows are.
    std::vector<firmware::ChunkListingRow> ShownRows() {
        std::vector<firmware::ChunkListingRow> rows(static_cast<std::size_t>(Table()->rowCount()));
        for (int row = 0; row < Table()->rowCount(); ++row) {
            for (int column = 0; column < Table()->columnCount(); ++column) {
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    Table()->item(row, column)->text().toStdString();
            }
        }
        return rows;
    }

    // velmora-cli chunks' rows of the file.
    static std::vector<firmware::ChunkListingRow> ListedRows(const std::string& file) {
        std::vector<firmware::ChunkListingRow> rows;
        for (const firmware::ChunkEntry& entry :
             firmware::ChunkChain(firmware::ImageOfFile(file))) {
            rows.push_back(firmware::ChunkListingRowOf(entry));
        }
        return rows;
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
    for (int column = 0; column < Table()->columnCount(); ++column) {
        EXPECT_EQ(Table()->horizontalHeaderItem(column)->text().toStdString(),
                  firmware::kChunkListingColumns[static_cast<std::size_t>(column)]);
    }
    const std::vector<firmware::ChunkListingRow> listed = ListedRows(file);
    ASSERT_GT(listed.size(), 2u);
    EXPECT_EQ(ShownRows(), listed);
    EXPECT_EQ(Table()->currentRow(), 0);
    EXPECT_TRUE(Table()->hasFocus());
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(Table()->currentRow(), 1);
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
              QStringLiteral("%1 chunks, every CRC matches").arg(listed.size()));
    EXPECT_EQ(Window().size(), QSize(600, 45 + 286 + 19));
    EXPECT_TRUE(dialogs_.errors.empty());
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

    ASSERT_EQ(Table()->rowCount(), static_cast<int>(chain.size()));
    EXPECT_EQ(Table()->item(1, 5)->text(), QStringLiteral("BAD"));
    EXPECT_EQ(Table()->item(0, 5)->text(), QStringLiteral("ok"));
    EXPECT_NE(Table()->item(1, 0)->background(), Table()->item(0, 0)->background());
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
    EXPECT_EQ(menu,
              (QStringList{QStringLiteral("extractChunk"), QStringLiteral("extractPayload")}));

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
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(), QStringLiteral("no chunk found"));
    EXPECT_TRUE(dialogs_.errors.empty());

    std::filesystem::remove(file);
    ShowChunks();
    EXPECT_FALSE(Table()->isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(file)))
        << dialogs_.errors[0].toStdString();
}

}  // namespace
}  // namespace velmora::app::testing
