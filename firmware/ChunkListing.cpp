// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkListing.h"

#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {

std::string ChunkListingCell(const ChunkEntry& entry, std::size_t column) {
    const ChunkHeader& h = entry.header;
    switch (column) {
        case 0:
            return OffsetHex(entry.offset);
        case 1:
            return OffsetHex(h.Id);
        case 2:
            return std::to_string(h.Length);
        case 3:
            return OffsetHex(h.Offset);
        case 4:
            return CrcHex(h.CRC);
        case 5:
            return entry.crcOk ? "ok" : "BAD";
        case 6:
            return PrintableText(h.Name);
        case 7:
            return PrintableText(h.Version);
        case 8:
            return PrintableText(h.Date);
        default:
            throw Error("The chunk listing has no column " + std::to_string(column));
    }
}

ChunkListingRow ChunkListingRowOf(const ChunkEntry& entry) {
    ChunkListingRow row;
    for (std::size_t column = 0; column < row.size(); ++column) {
        row[column] = ChunkListingCell(entry, column);
    }
    return row;
}

}  // namespace velmora::firmware
