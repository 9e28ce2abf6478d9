// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/CrcRepair.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/ByteOrder.h"
#include "common/TextEscape.h"
#include "firmware/ChainFields.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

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

RepairedCrcs RepairCrcs(const Image& image, std::span<const std::uint32_t> leftAlone) {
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
        if (crc == entry->header.CRC ||
            std::ranges::find(leftAlone, entry->offset) != leftAlone.end()) {
            continue;
        }
        RequireOutsideChainFields(chain, *entry, kChunkCrcAt, 4, "CRC",
                                  "Cannot repair the CRCs of " + image.CurrentFirmwareFile + ": ");
        WriteBigEndian(std::span(result.bytes), entry->offset + kChunkCrcAt, crc);
        result.repairs.push_back({entry->offset, entry->header.Name, entry->header.CRC, crc});
    }
    std::ranges::reverse(result.repairs);
    return result;
}

std::string RepairLine(const CrcRepair& repair) {
    return OffsetHex(repair.offset) + ' ' + PrintableText(repair.name) + ' ' +
           CrcHex(repair.stored) + " -> " + CrcHex(repair.repaired);
}

std::vector<ChunkEntry> FailingAsRead(const Image& image, const Image& original) {
    std::vector<ChunkEntry> suspects;
    for (const ChunkEntry& entry : ChunkChain(image)) {
        if (entry.crcOk || !entry.computedCrc) continue;
        const std::uint64_t end = ChunkEnd(entry.offset, entry.header.Length);
        if (end > original.ImageLength) continue;
        const auto bytes = [&](const Image& of) {
            return std::span(of.ImageBuffer).subspan(entry.offset, end - entry.offset);
        };
        if (std::ranges::equal(bytes(image), bytes(original))) suspects.push_back(entry);
    }
    return suspects;
}

std::string SuspectReadLine(const ChunkEntry& entry) {
    return "the chunk " + PrintableText(entry.header.Name) + " at " + OffsetHex(entry.offset) +
           " fails its CRC with the bytes the chip was read with: likely a bad read; read the "
           "chip again before repairing";
}

std::string PastTheEndLine(const ChunkEntry& entry) {
    return "the chunk " + PrintableText(entry.header.Name) + " at " + OffsetHex(entry.offset) +
           " runs past the end of the file (Length " + std::to_string(entry.header.Length) +
           "); its CRC is left alone";
}

}  // namespace velmora::firmware
