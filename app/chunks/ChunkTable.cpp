// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chunks/ChunkTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

// The rows a column is sized by: more than a screen of them, never the whole of a chain
// that holds a chunk every few bytes.
constexpr int kSizedRows = 64;

}  // namespace

ChunkTable::ChunkTable(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("chunkTable"));
    setAccessibleName(QStringLiteral("Chunks of the firmware file"));
    setFont(MakeFont(kTableFont));
    verticalHeader()->hide();
    // Every row is one line of the same font: one height for all, none measured per row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setResizeContentsPrecision(kSizedRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setModel(&model_);
}

std::optional<int> ChunkTable::selectedRow() const {
    const int row = currentIndex().row();
    if (row < 0 || row >= model_.rowCount() || !selectionModel()->hasSelection()) {
        return std::nullopt;
    }
    return row;
}

std::optional<std::uint32_t> ChunkTable::selectedOffset() const {
    const std::optional<int> row = selectedRow();
    if (!row) return std::nullopt;
    return model_.offsetAt(*row);
}

std::optional<firmware::ChunkEntry> ChunkTable::selectedChunk() const {
    const std::optional<int> row = selectedRow();
    if (!row || !model_.offsetAt(*row)) return std::nullopt;
    return model_.entryAt(*row);
}

void ChunkTable::clearRows() {
    model_.show({});
}

void ChunkTable::showRows(const std::vector<firmware::ChunkEntry>& here,
                          const ChainComparison* comparison,
                          std::optional<std::uint32_t> selected) {
    model_.show(here, comparison);
    // Sized by the first rows (kSizedRows) and the heads.
    resizeColumnsToContents();
    if (model_.rowCount() > 0) {
        verticalHeader()->setDefaultSectionSize(
            std::max(sizeHintForRow(0), verticalHeader()->sectionSizeHint(0)));
    }
    if (model_.comparing()) {
        constexpr int column = ChunkChainModel::kComparedColumn;
        setColumnWidth(column, std::min(columnWidth(column), kComparedColumnWidth));
    }
    if (model_.rowCount() > 0) {
        selectRow(selected ? model_.rowOf(*selected).value_or(0) : 0);
    }
    setFocus();
}

}  // namespace velmora::app
