// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ChunkTable.h"

#include <QHeaderView>
#include <algorithm>
#include <array>
#include <string>

#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"
#include "firmware/ChunkListing.h"

namespace velmora::app {
namespace {

using firmware::ChunkDifference;

// Fills the chunk table from one chain or from the comparison of two, and tells which chunk is
// selected. Both ways build a list of Row values and hand it to showRows, which rebuilds the whole
// table, colours it and restores the selection. showRows also refills chunks_ with one entry per
// table row in the same order, and selectedChunk relies on that match to turn the current row into
// a chunk.
struct RowColours {
    QColor background;
    QColor text;
};

const RowColours kBadCrc{QColor(0x8c, 0x1c, 0x1c), QColor(0xff, 0xe4, 0xe0)};

// The colours of a compared row, by what the comparison found; a chunk that is the same
// keeps the colours of its CRC.
struct ComparedLook {
    ChunkDifference status;
    RowColours colours;
};

const auto kComparedLooks = std::to_array<ComparedLook>({
    {ChunkDifference::Changed, {QColor(0x7a, 0x5c, 0x10), QColor(0xff, 0xf2, 0xd0)}},
    {ChunkDifference::OnlyA, {QColor(0x1c, 0x4a, 0x7a), QColor(0xe0, 0xee, 0xff)}},
    {ChunkDifference::OnlyB, {QColor(0x3c, 0x3c, 0x44), QColor(0xb8, 0xb8, 0xc0)}},
});

constexpr firmware::DiffSides kSides{"only here", "only there"};
// Used for the heading and for the cell text alike, so that the two stay in the same column.
constexpr int kComparedColumn = 1;
// An upper limit in pixels, not a fixed width.
constexpr int kComparedColumnWidth = 230;

}  // namespace

// One table row before it is drawn. The cells are filled even when chunk is empty, so a chunk
// found only in the other image is shown but can't be acted on as a selected chunk.
struct ChunkTable::Row {
    std::optional<firmware::ChunkEntry> chunk;  // none: only the other image has the chunk
    firmware::ChunkListingRow cells;
    bool crcOk;
    std::optional<firmware::ChunkDiff> compared;
};

ChunkTable::ChunkTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("chunkTable"));
    setAccessibleName(QStringLiteral("Chunks of the firmware file"));
    setGeometry(kChunkTableBox);
    setFont(MakeFont(kTableFont));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// None also when the selected row stands for a chunk that only the other image has.
std::optional<std::uint32_t> ChunkTable::selectedOffset() const {
    const std::optional<firmware::ChunkEntry> chunk = selectedChunk();
    if (!chunk) return std::nullopt;
    return chunk->offset;
}

std::optional<firmware::ChunkEntry> ChunkTable::selectedChunk() const {
    const int row = currentRow();
    // currentRow is -1 without a current cell, and a cell can stay current after its selection is
    // cleared, so both are checked.
    if (row < 0 || row >= static_cast<int>(chunks_.size()) || selectedItems().isEmpty()) {
        return std::nullopt;
    }
    return chunks_[static_cast<std::size_t>(row)];
}

void ChunkTable::showChain(const std::vector<firmware::ChunkEntry>& chain,
                           std::optional<std::uint32_t> selected) {
    std::vector<Row> rows;
    for (const firmware::ChunkEntry& entry : chain) {
        // The empty last member marks a row without a comparison, which leaves it only the colours
        // of its CRC.
        rows.push_back({entry, firmware::ChunkListingRowOf(entry), entry.crcOk, {}});
    }
    showRows(rows, false, selected);
}

void ChunkTable::showComparison(const std::vector<firmware::ChunkEntry>& here,
                                const std::vector<firmware::ChunkEntry>& there,
                                const firmware::ImageDiff& diff,
                                std::optional<std::uint32_t> selected) {
    // Every position of either chain, in the order of the file; the chunk of the open file
    // where it has one.
    std::vector<Row> rows;
    for (const firmware::ChunkDiff& position : diff.chunks) {
        // Such a position has no entry in the open file's chain, so its cells must come from the
        // other one.
        const bool onlyThere = position.status == ChunkDifference::OnlyB;
        const std::vector<firmware::ChunkEntry>& chain = onlyThere ? there : here;
        const auto entry = std::ranges::find(chain, position.offset, &firmware::ChunkEntry::offset);
        // A position whose offset is missing from the chosen chain gets no row, so the table can
        // have fewer rows than diff.chunks has entries.
        if (entry == chain.end()) continue;
        rows.push_back({onlyThere ? std::nullopt : std::optional(*entry),
                        firmware::ChunkListingRowOf(*entry), entry->crcOk, position});
    }
    showRows(rows, true, selected);
}

void ChunkTable::showRows(const std::vector<Row>& rows, bool compared,
                          std::optional<std::uint32_t> selected) {
    // Drops items, headings and selection but keeps the table's dimensions, which is why both
    // counts are set anew below.
    clear();
    QStringList heads;
    for (const std::string_view head : firmware::kChunkListingColumns) heads << ToQString(head);
    // Must come before the column count is taken from heads, or the last column would be lost.
    if (compared) heads.insert(kComparedColumn, QStringLiteral("COMPARED"));
    setColumnCount(static_cast<int>(heads.size()));
    setHorizontalHeaderLabels(heads);
    setRowCount(static_cast<int>(rows.size()));
    chunks_.clear();
    // The first row is selected when no offset is asked for or none of the rows has it.
    int selectedRow = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const Row& shown = rows[static_cast<std::size_t>(row)];
        chunks_.push_back(shown.chunk);
        // A row without a chunk of the open file never matches, even if its offset is the one
        // asked for.
        if (selected && shown.chunk && shown.chunk->offset == selected) selectedRow = row;
        QStringList texts;
        for (const std::string& cell : shown.cells) texts << ToQString(cell);
        std::optional<RowColours> colours;
        if (!shown.crcOk) colours = kBadCrc;
        if (shown.compared) {
            const std::string text = firmware::DifferenceText(*shown.compared, kSides);
            texts.insert(kComparedColumn, ToQString(text));
            const auto look =
                std::ranges::find(kComparedLooks, shown.compared->status, &ComparedLook::status);
            // Replaces the CRC colours set above: a changed chunk with a bad CRC shows the colours
            // for Changed, not the red ones.
            if (look != kComparedLooks.end()) colours = look->colours;
        }
        for (int column = 0; column < columnCount(); ++column) {
            // Needs as many texts as columns, so with compared set every row must carry its
            // comparison; showComparison sees to that.
            auto* item = new QTableWidgetItem(texts[column]);
            if (colours) {
                item->setBackground(colours->background);
                item->setForeground(colours->text);
            }
            // The column may be cut to its width limit, so the tooltip holds the full text.
            if (compared && column == kComparedColumn) item->setToolTip(texts[column]);
            setItem(row, column, item);
        }
    }
    resizeColumnsToContents();
    resizeRowsToContents();
    if (compared) {
        // Runs after the columns were fitted to their contents: a fitted width of 300 becomes 230,
        // while 120 stays 120.
        setColumnWidth(kComparedColumn,
                       std::min(columnWidth(kComparedColumn), kComparedColumnWidth));
    }
    // chunks_ is already complete here, so whoever reacts to the new selection can ask for the
    // selected chunk.
    if (rowCount() > 0) selectRow(selectedRow);
    setFocus();
}

}  // namespace velmora::app
