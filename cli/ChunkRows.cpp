// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChunkRows.h"

#include "cli/TextEscape.h"
#include "firmware/ChunkCrc.h"

namespace velmora::cli {

TableRow ChunkHeaderRow() {
    return {"OFFSET", "ID", "LENGTH", "NEXT", "CRC", "OK", "NAME", "VERSION", "DATE"};
}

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
    const auto& h = entry.header;
    return {firmware::OffsetHex(entry.offset),
            firmware::OffsetHex(h.Id),
            std::to_string(h.Length),
            firmware::OffsetHex(h.Offset),
            firmware::CrcHex(h.CRC),
            entry.crcOk ? "ok" : "BAD",
            PrintableText(h.Name),
            PrintableText(h.Version),
            PrintableText(h.Date)};
}

}  // namespace velmora::cli
