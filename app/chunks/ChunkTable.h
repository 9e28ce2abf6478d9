// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/chunks/ChunkChainModel.h"
#include "firmware/ChunkChain.h"
#include "firmware/ImageDiff.h"

namespace velmora::app {

// The chunk table: the open file's chunk chain, a row per chunk with the columns of
// velmora-cli chunks. A chunk whose CRC does not match stands out in red, with the word
// "BAD". Read only; the rows are selected whole, one at a time. Its context menu holds the
// actions added to it.
//
// Compared with another image, a column after the offset says what velmora-cli diff says of
// each chunk position, "same", "changed: ..." (the fields that differ and the first payload
// byte that does), "only here" or "only there", and the rows are coloured by it; a chunk
// only the other image has gets a row of its own, from that image's chain.
//
// The rows are a ChunkChainModel's; the table asks it only for the rows on screen.
class ChunkTable : public QTableView {
    Q_OBJECT

  public:
    explicit ChunkTable(QWidget* parent);

    // Shows the open file's chain `here`, compared with another image's when `comparison` is
    // given, with the chunk at `selected` (else the first row) selected, and takes the
    // keyboard.
    void showRows(const std::vector<firmware::ChunkEntry>& here, const ChainComparison* comparison,
                  std::optional<std::uint32_t> selected);
    // Where the chunk of the selected row starts in the open file; none without a selection
    // or on a row of a chunk only the other image has.
    std::optional<std::uint32_t> selectedOffset() const;
    // The chunk the selected row lists (offset, header, CRC), as selectedOffset finds it.
    std::optional<firmware::ChunkEntry> selectedChunk() const;
    // Lets go of the rows shown, all of them.
    void clearRows();

  private:
    std::optional<int> selectedRow() const;

    ChunkChainModel model_;
};

}  // namespace velmora::app
