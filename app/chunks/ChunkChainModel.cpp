// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chunks/ChunkChainModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <array>
#include <string>

#include "app/window/QtText.h"
#include "firmware/ChunkListing.h"

namespace velmora::app {
namespace {

using firmware::ChunkDifference;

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

// The listing's NAME column.
constexpr std::size_t kNameColumn =
    static_cast<std::size_t>(std::ranges::find(firmware::kChunkListingColumns, "NAME") -
                             firmware::kChunkListingColumns.begin());

// The chain's entry at `offset`, looked for from `from` on: both the chains and the
// comparison's positions run in the order of the file, so one walk over each finds them all.
std::vector<firmware::ChunkEntry>::const_iterator EntryAt(
    const std::vector<firmware::ChunkEntry>& chain,
    std::vector<firmware::ChunkEntry>::const_iterator& from, std::uint32_t offset) {
    from = std::find_if(from, chain.end(),
                        [offset](const firmware::ChunkEntry& e) { return e.offset >= offset; });
    return from != chain.end() && from->offset == offset ? from : chain.end();
}

}  // namespace

void ChunkChainModel::show(const std::vector<firmware::ChunkEntry>& here,
                           const ChainComparison* comparison) {
    beginResetModel();
    entries_.clear();
    entries_.shrink_to_fit();
    compared_.clear();
    comparing_ = comparison != nullptr;
    if (!comparing_) {
        entries_.reserve(here.size());
        for (const firmware::ChunkEntry& entry : here) entries_.emplace_back(entry);
    } else {
        // Every position of either chain, in the order of the file; the chunk of the open
        // file where it has one.
        const std::vector<firmware::ChunkEntry>& there = comparison->there;
        auto nextHere = here.begin();
        auto nextThere = there.begin();
        for (const firmware::ChunkDiff& position : comparison->diff.chunks) {
            const bool onlyThere = position.status == ChunkDifference::OnlyB;
            const std::vector<firmware::ChunkEntry>& chain = onlyThere ? there : here;
            const auto entry = EntryAt(chain, onlyThere ? nextThere : nextHere, position.offset);
            if (entry == chain.end()) continue;
            entries_.emplace_back(*entry);
            compared_.push_back(position);
        }
    }
    endResetModel();
}

firmware::ChunkEntry ChunkChainModel::entryAt(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).Entry();
}

std::optional<std::uint32_t> ChunkChainModel::offsetAt(int row) const {
    const CompactChunkEntry& entry = entries_.at(static_cast<std::size_t>(row));
    if (comparing_ && compared_[static_cast<std::size_t>(row)].status == ChunkDifference::OnlyB) {
        return std::nullopt;
    }
    return entry.offset();
}

std::optional<int> ChunkChainModel::rowOf(std::uint32_t offset) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (offsetAt(row) == offset) return row;
    }
    return std::nullopt;
}

int ChunkChainModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int ChunkChainModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(firmware::kChunkListingColumns.size()) + (comparing_ ? 1 : 0);
}

QVariant ChunkChainModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int column = index.column();
    const bool comparedColumn = comparing_ && column == kComparedColumn;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            if (comparedColumn) {
                return ToQString(firmware::DifferenceText(
                    compared_[static_cast<std::size_t>(index.row())], kSides));
            }
            if (role == Qt::ToolTipRole) return {};
            return ToQString(
                firmware::ChunkListingCell(entryAt(index.row()), listedColumn(column)));
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
            return rowColours(index.row(), role);
        case OffsetRole: {
            const std::optional<std::uint32_t> offset = offsetAt(index.row());
            return offset ? QVariant(*offset) : QVariant();
        }
        case NameRole:
            return ToQString(firmware::ChunkListingCell(entryAt(index.row()), kNameColumn));
        default:
            return {};
    }
}

std::size_t ChunkChainModel::listedColumn(int column) const {
    return static_cast<std::size_t>(comparing_ && column > kComparedColumn ? column - 1 : column);
}

QVariant ChunkChainModel::rowColours(int row, int role) const {
    std::optional<RowColours> colours;
    if (!entries_[static_cast<std::size_t>(row)].crcOk()) colours = kBadCrc;
    if (comparing_) {
        const auto look = std::ranges::find(
            kComparedLooks, compared_[static_cast<std::size_t>(row)].status, &ComparedLook::status);
        if (look != kComparedLooks.end()) colours = look->colours;
    }
    if (!colours) return {};
    return QBrush(role == Qt::BackgroundRole ? colours->background : colours->text);
}

QVariant ChunkChainModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (comparing_ && section == kComparedColumn) return QStringLiteral("COMPARED");
    return ToQString(firmware::kChunkListingColumns[listedColumn(section)]);
}

}  // namespace velmora::app
