// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChainFields.h"

#include <algorithm>
#include <array>

#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

// The header fields that make the chain what it is.
struct ChainField {
    // Counted from the start of the chunk, not of the image.
    std::uint32_t at;
    std::uint32_t size;
    std::string_view name;
};
constexpr std::array<ChainField, 5> kChainFields{{
    {kChunkIdAt, 4, "Id"},
    {kChunkLengthAt, 4, "Length"},
    {kChunkOffsetAt, 4, "Offset"},
    {kChunkCrcAt, 4, "CRC"},
    {kChunkNameAt, kChunkTextSize, "Name"},
}};
// Name reaches furthest into the header of these fields, so no chunk can be harmed by a write this
// far or further behind its start.
constexpr std::uint32_t kChainFieldsEnd = kChunkNameAt + kChunkTextSize;

}  // namespace

std::string ChunkNamed(const ChunkEntry& chunk) {
    return "the chunk " + chunk.header.Name + " at " + OffsetHex(chunk.offset);
}

void RequireOutsideChainFields(std::span<const ChunkEntry> chain, const ChunkEntry& chunk,
                               std::uint32_t at, std::uint32_t size, std::string_view field,
                               const std::string& refused) {
    // The sums are made in 64 bits, so an offset near the top of the 32-bit range does not wrap.
    // For the CRC at 12 of a chunk at 0x100 the bytes are 0x10C up to 0x110; a chunk at 0xFC has
    // its Name from 0x10C, so that write is refused.
    const std::uint64_t begin = std::uint64_t{chunk.offset} + at;
    const std::uint64_t end = begin + size;
    // Only chunks that begin less than a header's chain fields before the bytes can reach
    // them, and the chain's offsets rise.
    const auto first = std::ranges::lower_bound(
        chain, begin - std::min<std::uint64_t>(begin, kChainFieldsEnd), {}, &ChunkEntry::offset);
    // A chunk that begins at or after the end of the bytes can't hold them. Both searches need the
    // chain sorted by offset.
    const auto last = std::ranges::lower_bound(chain, end, {}, &ChunkEntry::offset);
    for (const ChunkEntry& other : std::span(first, last)) {
        // The chunk's own field is the one meant to change. It is known by its offset, so `chunk`
        // may be a copy of the chain's entry.
        if (other.offset == chunk.offset) continue;
        for (const ChainField& chainField : kChainFields) {
            const std::uint64_t fieldBegin = std::uint64_t{other.offset} + chainField.at;
            // Both ranges exclude their end: fields that merely touch the bytes pass, while one
            // shared byte is enough to refuse.
            if (fieldBegin >= end || fieldBegin + chainField.size <= begin) continue;
            throw Error(refused + "the " + std::string(field) + " field of " + ChunkNamed(chunk) +
                        " lies in the " + std::string(chainField.name) + " field of " +
                        ChunkNamed(other) +
                        ", so writing it would change the chain itself; nothing was written");
        }
    }
}

}  // namespace velmora::firmware
