// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/document/FileChangeStep.h"
#include "app/window/WindowParts.h"
#include "firmware/ChunkChain.h"

class QAction;

namespace velmora::app {

class ChunkTable;
struct FileChange;
enum class ChangeStep;
enum class View;

// The chunk workbench: Chunks shows the chunk table of the file on disk, the rows of
// velmora-cli chunks, in place of the other views; its commands extract the selected chunk
// or its payload, replace the payload, repair the chain's CRCs and compare the chain with
// another image's. The table is painted again whenever the file changes.
class ChunkFeature : public QObject {
    Q_OBJECT

  public:
    ChunkFeature(const WindowParts& parts, QObject* parent);

    ChunkTable* view() const { return table_; }
    // The Chunks action; the table's own commands are its context menu.
    const QList<QAction*>& actions() const { return actions_; }
    // Paints the table of the file on disk, with the chunk at `selected` selected.
    void paint(std::optional<std::uint32_t> selected = std::nullopt);

  private:
    void showTable();
    void extractChunk();
    void extractPayload();
    // The selected row's chunk, or its payload, written to a file the user names.
    void extractSelectedChunk(bool payloadOnly);
    // A file the user chooses becomes the selected row's chunk's payload, as velmora-cli
    // chunk replace makes it.
    void replacePayload();
    // Every wrong CRC of the chain repaired, as velmora-cli fixcrc repairs them, after a box
    // that lists them.
    void repairCrcs();
    // The table compared with another image the user chooses, as velmora-cli diff compares
    // them, until the comparison ends (Esc, or Compare again) or another file is opened.
    void compareWith();
    void endComparison();
    bool tableShown() const;
    // `listed` (a chunk as the table listed it) in `chain`, the file's chain as it is now: the
    // chunk at its offset with every field the table listed and the CRC of its bytes as they
    // were, so that a change or extract chosen from a row never reaches another chunk that
    // another program put there meanwhile. Raises velmora::Error, with the table painted
    // again, when the file no longer holds it.
    const firmware::ChunkEntry& chunkAsListed(const std::vector<firmware::ChunkEntry>& chain,
                                              const firmware::ChunkEntry& listed);
    // The chunk the selected row of the shown table lists, which the file on disk must still
    // hold as listed (chunkAsListed); none without a shown table or a chunk of the open file
    // selected.
    std::optional<firmware::ChunkEntry> selectedChunkAsListed();
    // A chunk change written into the file, on the history as `description`, with the chunk
    // at `offset` selected after it.
    void changeChunks(const NewContent& newContent, const QString& description,
                      std::uint32_t offset);
    void fileOpened();
    void fileChanged(const FileChange& what, ChangeStep step);

    WindowParts parts_;
    ChunkTable* table_;
    QList<QAction*> actions_;
    QAction* repairCrcsAction_;
    QAction* endComparisonAction_;
    // The dialogs of a new payload and of the image compared with.
    OpenDialogState payloadDialog_;
    OpenDialogState compareDialog_;
    // The image the chunk table is compared with, while it is.
    std::optional<std::string> comparedFile_;
    // Whether the table lists the open file's chain: not once a read of it has failed.
    bool tableListsTheFile_ = false;
};

}  // namespace velmora::app
