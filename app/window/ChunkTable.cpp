// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ChunkTable.h"

#include <QHeaderView>

#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"
#include "firmware/ChunkListing.h"

namespace velmora::app {
namespace {

const QColor kBadCrcBackground(0x8c, 0x1c, 0x1c);
const QColor kBadCrcText(0xff, 0xe4, 0xe0);

}  // namespace

ChunkTable::ChunkTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("chunkTable"));
    setAccessibleName(QStringLiteral("Chunks of the firmware file"));
    setGeometry(kChunkTableBox);
    setFont(MakeFont(kTableFont));
    setColumnCount(static_cast<int>(firmware::kChunkListingColumns.size()));
    QStringList heads;
    for (const std::string_view head : firmware::kChunkListingColumns) heads << ToQString(head);
    setHorizontalHeaderLabels(heads);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

std::optional<std::uint32_t> ChunkTable::selectedOffset() const {
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(offsets_.size()) || selectedItems().isEmpty()) {
        return std::nullopt;
    }
    return offsets_[static_cast<std::size_t>(row)];
}

void ChunkTable::showChain(const std::vector<firmware::ChunkEntry>& chain) {
    clearContents();
    offsets_.clear();
    for (const firmware::ChunkEntry& entry : chain) offsets_.push_back(entry.offset);
    setRowCount(static_cast<int>(chain.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const firmware::ChunkEntry& entry = chain[static_cast<std::size_t>(row)];
        const firmware::ChunkListingRow cells = firmware::ChunkListingRowOf(entry);
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem(ToQString(cells[static_cast<std::size_t>(column)]));
            if (!entry.crcOk) {
                item->setBackground(kBadCrcBackground);
                item->setForeground(kBadCrcText);
            }
            setItem(row, column, item);
        }
    }
    resizeColumnsToContents();
    resizeRowsToContents();
    if (rowCount() > 0) selectRow(0);
    setFocus();
}

}  // namespace velmora::app
