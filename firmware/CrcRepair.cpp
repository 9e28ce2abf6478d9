// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/CrcRepair.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

// The header fields that make the chain what it is: a CRC written into one of them would
// change the chunks themselves (where the chain goes, how long a chunk is, its name).
struct ChainField {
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

std::string Named(const ChunkEntry& chunk) {
    return "the chunk " + chunk.header.Name + " at " + OffsetHex(chunk.offset);
}

// Refuses the repair when the CRC field of `chunk` overlaps a field of another chunk of
// the chain that says where the chain goes or what a chunk is: only CRC fields may change.
void RequireCrcFieldFree(const Image& image, std::span<const ChunkEntry> chain,
                         const ChunkEntry& chunk) {
    const std::uint64_t begin = std::uint64_t{chunk.offset} + kChunkCrcAt;
    const std::uint64_t end = begin + 4;
    for (const ChunkEntry& other : chain) {
        if (&other == &chunk) continue;
        for (const ChainField& field : kChainFields) {
            const std::uint64_t fieldBegin = std::uint64_t{other.offset} + field.at;
            if (fieldBegin >= end || fieldBegin + field.size <= begin) continue;
            throw Error("Cannot repair the CRCs of " + image.CurrentFirmwareFile +
                        ": the CRC field of " + Named(chunk) + " lies in the " +
                        std::string(field.name) + " field of " + Named(other) +
                        ", so writing it would change the chain itself; nothing was written");
        }
    }
}

// The chunks of the chain whose chain fields can overlap `chunk`'s CRC field: those that
// begin at most a Name field's end before it and before its end (the chain's offsets rise).
std::span<const ChunkEntry> Neighbours(std::span<const ChunkEntry> chain, const ChunkEntry& chunk) {
    constexpr std::uint64_t kReach = kChunkNameAt + kChunkTextSize;
    const std::uint64_t crcAt = std::uint64_t{chunk.offset} + kChunkCrcAt;
    const std::uint64_t from = crcAt - std::min(crcAt, kReach);
    const auto first = std::ranges::lower_bound(chain, from, {}, &ChunkEntry::offset);
    const auto last = std::ranges::lower_bound(chain, crcAt + 4, {}, &ChunkEntry::offset);
    return {first, last};
}

// The CRC register of the bytes from a place to the end of the file, started from 0 and
// carried on over the bytes behind it: the CRC of bytes b .. e follows from the registers at
// b and e. Taken at every place a chunk's coverage begins or ends, walking from the end of
// the file towards its start, so that each byte is read once and the bytes behind a place
// are final when its register is taken.
class SuffixRegisters {
  public:
    SuffixRegisters(std::span<const std::uint8_t> bytes, std::vector<std::uint64_t> places)
        : bytes_(bytes), places_(std::move(places)) {
        std::ranges::sort(places_);
        places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
        registers_.resize(places_.size());
        next_ = places_.size();
    }

    // The CRC, from kCrcInitial, of bytes `begin` .. `end`, two of the places. Each call's
    // `begin` lies no further on than the one before: what lies behind it must not change
    // any more.
    std::uint32_t Crc(std::uint64_t begin, std::uint64_t end) {
        const std::uint32_t covered = CrcBeforeZeros(At(begin) ^ At(end), bytes_.size() - end);
        return CrcAfterZeros(kCrcInitial, end - begin) ^ covered;
    }

  private:
    std::uint32_t At(std::uint64_t place) {
        const auto index =
            static_cast<std::size_t>(std::ranges::lower_bound(places_, place) - places_.begin());
        for (; next_ > index; --next_) {
            const std::uint64_t at = places_[next_ - 1];
            const std::uint32_t between = CrcUpdate(0, bytes_.subspan(at, cursor_ - at));
            current_ ^= CrcAfterZeros(between, bytes_.size() - cursor_);
            cursor_ = at;
            registers_[next_ - 1] = current_;
        }
        return registers_[index];
    }

    std::span<const std::uint8_t> bytes_;
    std::vector<std::uint64_t> places_;
    std::vector<std::uint32_t> registers_;
    std::size_t next_ = 0;  // the places from here on have their registers
    std::uint64_t cursor_ = bytes_.size();
    std::uint32_t current_ = 0;
};

}  // namespace

RepairedCrcs RepairCrcs(const Image& image) {
    RepairedCrcs result;
    result.bytes.assign(image.ImageBuffer.begin(), image.ImageBuffer.begin() + image.ImageLength);
    const std::vector<ChunkEntry> chain = ChunkChain(image);
    result.chunkCount = chain.size();
    for (const ChunkEntry& entry : chain) {
        if (!entry.computedCrc) result.pastTheEnd.push_back(entry);
    }
    // A chunk's coverage begins behind its own CRC field, and the chain's offsets rise, so
    // the CRC fields inside a chunk's coverage all belong to chunks further on. Repaired from
    // the last chunk back to the first, every chunk's coverage is final when its CRC is
    // computed: one pass settles the whole chain, however its chunks overlap.
    std::vector<std::uint64_t> places;
    for (const ChunkEntry& entry : chain) {
        if (!entry.computedCrc) continue;
        places.push_back(std::uint64_t{entry.offset} + kChunkNameAt);
        places.push_back(ChunkEnd(entry.offset, entry.header.Length));
    }
    SuffixRegisters suffix(result.bytes, std::move(places));
    for (auto entry = chain.rbegin(); entry != chain.rend(); ++entry) {
        if (!entry->computedCrc) continue;
        const std::uint64_t begin = std::uint64_t{entry->offset} + kChunkNameAt;
        const std::uint32_t crc = suffix.Crc(begin, ChunkEnd(entry->offset, entry->header.Length));
        if (crc == entry->header.CRC) continue;
        RequireCrcFieldFree(image, Neighbours(chain, *entry), *entry);
        WriteBigEndian(std::span(result.bytes), entry->offset + kChunkCrcAt, crc);
        result.repairs.push_back({entry->offset, entry->header.Name, entry->header.CRC, crc});
    }
    std::ranges::reverse(result.repairs);
    return result;
}

}  // namespace velmora::firmware
