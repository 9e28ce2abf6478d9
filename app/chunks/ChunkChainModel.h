// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/chunks/CompactChunkEntry.h"
#include "firmware/ChunkChain.h"
#include "firmware/ImageDiff.h"

namespace velmora::app {

// The rows of the chunk table: the open file's chunk chain with the columns of velmora-cli
// chunks, a chunk whose CRC does not match in red. Compared with another image, a column
// after the offset says what velmora-cli diff says of each chunk position, the rows are
// coloured by it, and a chunk only the other image has gets a row of its own, from that
// image's chain.
//
// It holds the chain's entries (CompactChunkEntry), nothing more per row: a cell's text, colours
// and tooltip are made when a view asks for them, which it does only for the rows on screen. A
// damaged file can hold a chunk every 16 bytes, 131,072 rows in 2 MiB.
// Another image's chain, and what DiffImages of the open file and the other tells.
struct ChainComparison {
    const std::vector<firmware::ChunkEntry>& there;
    const firmware::ImageDiff& diff;
};

class ChunkChainModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // What a view asks beside the cells: where the row's chunk starts in the open file (none
    // on a row of a chunk only the other image has), and the chunk's name as listed.
    enum Role { OffsetRole = Qt::UserRole, NameRole };

    // Shows the open file's chain `here`, compared with another image's when `comparison`
    // is given.
    void show(const std::vector<firmware::ChunkEntry>& here,
              const ChainComparison* comparison = nullptr);

    // The chunk a row lists, from the open file's chain or, on a row of a chunk only the
    // other image has, from that image's.
    firmware::ChunkEntry entryAt(int row) const;
    // Where the row's chunk starts in the open file; none on a row of a chunk only the other
    // image has.
    std::optional<std::uint32_t> offsetAt(int row) const;
    // Whether the rows are compared with another image's.
    bool comparing() const { return comparing_; }
    // The row of the open file's chunk at `offset`, if one lists it.
    std::optional<int> rowOf(std::uint32_t offset) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The column of the comparison while there is one.
    static constexpr int kComparedColumn = 1;

  private:
    // The listing's column a table column shows (not the comparison's).
    std::size_t listedColumn(int column) const;
    QVariant rowColours(int row, int role) const;

    std::vector<CompactChunkEntry> entries_;
    // Per row while compared, else empty: what the comparison says of its position.
    std::vector<firmware::ChunkDiff> compared_;
    bool comparing_ = false;
};

}  // namespace velmora::app
