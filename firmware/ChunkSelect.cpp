// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkSelect.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether `text` has the form of an offset: "0x" followed by hexadecimal digits alone.
bool IsOffsetForm(std::string_view text) {
    if (!text.starts_with("0x") && !text.starts_with("0X")) return false;
    const std::string_view digits = text.substr(2);
    return !digits.empty() && std::ranges::all_of(digits, IsHexDigit);
}

// The value of an offset of that form, nothing when it does not fit 32 bits.
std::optional<std::uint32_t> OffsetValue(std::string_view text) {
    const std::string_view digits = text.substr(2);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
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

// A name typed as chunks lists it, with the hexadecimal digits of its \xNN escapes in
// capitals as chunks writes them, so that \xff names the byte \xFF does.
std::string ListedSpelling(std::string_view typed) {
    const auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    std::string listed(typed);
    for (std::size_t at = 0; at + 1 < listed.size(); ++at) {
        if (listed[at] != '\\') continue;
        const bool escape = listed[at + 1] == 'x' && at + 3 < listed.size() &&
                            IsHexDigit(listed[at + 2]) && IsHexDigit(listed[at + 3]);
        if (escape) {
            listed[at + 2] = upper(listed[at + 2]);
            listed[at + 3] = upper(listed[at + 3]);
        }
        ++at;  // an escaped backslash, or the x of an escape, starts nothing
    }
    return listed;
}

// The first chunk the name selects: as listed first, then by the name's own bytes.
const ChunkEntry* Named(std::span<const ChunkEntry> chain, std::string_view chunk) {
    const std::string listedSpelling = ListedSpelling(chunk);
    const auto listed = std::ranges::find_if(chain, [&](const ChunkEntry& entry) {
        return PrintableText(entry.header.Name) == listedSpelling;
    });
    if (listed != chain.end()) return &*listed;
    const auto own = std::ranges::find(
        chain, chunk, [](const ChunkEntry& entry) { return std::string_view(entry.header.Name); });
    return own != chain.end() ? &*own : nullptr;
}

// An offset no chunk starts at is refused, never taken as a name: a chunk named like the
// offset is told with its own offset, which selects it.
[[noreturn]] void RefuseOffset(std::span<const ChunkEntry> chain, std::string_view chunk,
                               const std::optional<std::uint32_t>& offset,
                               const std::string& file) {
    std::string told = file + " has no chunk starting at " +
                       (offset ? OffsetHex(*offset) : std::string(chunk)) + " (" + NamesOf(chain) +
                       ")";
    if (const ChunkEntry* named = Named(chain, chunk)) {
        told += "; " + std::string(chunk) + " is an offset: the chunk of that name starts at " +
                OffsetHex(named->offset) + ", which selects it";
    }
    throw Error(told);
}

}  // namespace

const ChunkEntry& SelectChunk(std::span<const ChunkEntry> chain, std::string_view chunk,
                              const std::string& file) {
    if (IsOffsetForm(chunk)) {
        const std::optional<std::uint32_t> offset = OffsetValue(chunk);
        const auto found =
            offset ? std::ranges::find(chain, *offset, &ChunkEntry::offset) : chain.end();
        if (found != chain.end()) return *found;
        RefuseOffset(chain, chunk, offset, file);
    }
    if (const ChunkEntry* named = Named(chain, chunk)) return *named;
    throw Error(file + " has no chunk named \"" + std::string(chunk) + "\" (" + NamesOf(chain) +
                ")");
}

}  // namespace velmora::firmware
