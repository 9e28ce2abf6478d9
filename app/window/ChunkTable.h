// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "firmware/ChunkChain.h"

namespace velmora::app {

// The chunk table: the open file's chunk chain, a row per chunk with the columns of
// velmora-cli chunks. A chunk whose CRC does not match stands out in red, with the word
// "BAD". Read only; the rows are selected whole, one at a time. Its context menu holds the
// actions added to it.
class ChunkTable : public QTableWidget {
    Q_OBJECT

  public:
    explicit ChunkTable(QWidget* parent);

    // Shows the chain's rows with the first one selected, and takes the keyboard.
    void showChain(const std::vector<firmware::ChunkEntry>& chain);
    // Where the chunk of the selected row starts in the file; none without a selection.
    std::optional<std::uint32_t> selectedOffset() const;

  private:
    std::vector<std::uint32_t> offsets_;
};

}  // namespace velmora::app
