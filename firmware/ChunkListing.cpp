// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkListing.h"

#include "common/TextEscape.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {

// Formats one chain entry as nine strings matched to kChunkListingColumns by position alone, so a
// column moved there must move here too.
ChunkListingRow ChunkListingRowOf(const ChunkEntry& entry) {
    const ChunkHeader& h = entry.header;
    return {OffsetHex(entry.offset),
            OffsetHex(h.Id),
            std::to_string(h.Length),
            OffsetHex(h.Offset),
            CrcHex(h.CRC),
            entry.crcOk ? "ok" : "BAD",
            PrintableText(h.Name),
            PrintableText(h.Version),
            PrintableText(h.Date)};
}

}  // namespace velmora::firmware
