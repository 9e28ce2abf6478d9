// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChunkRows.h"

#include "common/TextEscape.h"
#include "firmware/ChunkListing.h"

namespace velmora::cli {

// Turns chunk entries into the table rows and JSON objects that commands print. Heading and cells
// both come from the firmware namespace's chunk listing, so their column order has to agree there,
// while the JSON object picks its fields here.
TableRow ChunkHeaderRow() {
    return {firmware::kChunkListingColumns.begin(), firmware::kChunkListingColumns.end()};
}

// Here offset is the entry's own, while next carries the header's Offset field.
JsonObject ChunkJson(const firmware::ChunkEntry& entry) {
    const auto& h = entry.header;
    return JsonObject()
        .number("offset", entry.offset)
        .number("id", h.Id)
        .number("length", h.Length)
        .number("next", h.Offset)
        .number("crc", h.CRC)
        .boolean("crc_ok", entry.crcOk)
        .text("name", h.Name)
        .text("version", h.Version)
        .text("date", h.Date);
}

TableRow ChunkRow(const firmware::ChunkEntry& entry) {
    const firmware::ChunkListingRow row = firmware::ChunkListingRowOf(entry);
    return {row.begin(), row.end()};
}

}  // namespace velmora::cli
