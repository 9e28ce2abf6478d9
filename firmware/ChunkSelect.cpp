// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkSelect.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/Error.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

// "0x" followed by hexadecimal digits, within 32 bits; nothing for anything else.
std::optional<std::uint32_t> HexOffset(std::string_view text) {
    if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
    const std::string_view digits = text.substr(2);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so `end` must be
    // checked too: "0x10g" parses 0x10 but is refused. More than 32 bits, as in "0x100000000",
    // sets `error`.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::string NamesOf(std::span<const ChunkEntry> chain) {
    if (chain.empty()) return "it has no chunk";
    std::string names = "its chunks: ";
    for (const ChunkEntry& entry : chain) {
        if (&entry != chain.data()) names += ", ";
        names += entry.header.Name;
    }
    return names;
}

}  // namespace

// The result refers to an element of `chain`, so it is valid only as long as the storage behind
// that span.
const ChunkEntry& SelectChunk(std::span<const ChunkEntry> chain, std::string_view chunk,
                              const std::string& file) {
    // Text that parses as an offset is never tried as a name: a chunk named "0x10" can't be
    // selected by that name. Text HexOffset refuses, such as "0x10g", goes on to the name search.
    if (const std::optional<std::uint32_t> offset = HexOffset(chunk)) {
        const auto found = std::ranges::find(chain, *offset, &ChunkEntry::offset);
        if (found != chain.end()) return *found;
        throw Error(file + " has no chunk starting at " + OffsetHex(*offset) + " (" +
                    NamesOf(chain) + ")");
    }
    const auto found = std::ranges::find_if(
        chain, [&](const ChunkEntry& entry) { return entry.header.Name == chunk; });
    if (found != chain.end()) return *found;
    throw Error(file + " has no chunk named \"" + std::string(chunk) + "\" (" + NamesOf(chain) +
                ")");
}

}  // namespace velmora::firmware
