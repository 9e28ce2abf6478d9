// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageDiff.h"

#include <algorithm>
#include <map>

#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

// The bytes of `image` from `begin` to `end`, cut at the end of the file.
std::span<const std::uint8_t> Bytes(const Image& image, std::uint64_t begin, std::uint64_t end) {
    const std::uint64_t last = std::min<std::uint64_t>(end, image.ImageLength);
    if (begin >= last) return {};
    return std::span(image.ImageBuffer).subspan(begin, last - begin);
}

// Differing bytes of two runs that start at `at`: over the longer run, a byte the shorter
// lacks counted as differing.
void CountDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                      std::uint64_t at, ChunkDiff& diff) {
    const std::size_t longer = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < longer; ++i) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
        ++diff.payloadBytesDiffer;
        if (!diff.firstDifference) diff.firstDifference = at + i;
    }
}

std::uint64_t PayloadEnd(const ChunkEntry& entry) {
    return ChunkEnd(entry.offset, entry.header.Length);
}

ChunkDiff Compare(const Image& a, const ChunkEntry& ca, const Image& b, const ChunkEntry& cb) {
    ChunkDiff diff{ca.offset, ca.header.Name, ChunkDifference::Same, {}, 0, std::nullopt};
    const ChunkHeader& ha = ca.header;
    const ChunkHeader& hb = cb.header;
    const auto field = [&](bool differs, std::string_view name) {
        if (differs) diff.fields.push_back(name);
    };
    field(ha.Id != hb.Id, "Id");
    field(ha.Length != hb.Length, "Length");
    field(ha.Offset != hb.Offset, "Offset");
    field(ha.CRC != hb.CRC, "CRC");
    // The texts byte for byte, not up to their first zero byte.
    const auto text = [&](std::uint32_t at, std::uint32_t size) {
        const std::uint64_t begin = std::uint64_t{ca.offset} + at;
        return !std::ranges::equal(Bytes(a, begin, begin + size), Bytes(b, begin, begin + size));
    };
    field(text(kChunkNameAt, kChunkTextSize), "Name");
    field(text(kChunkVersionAt, kChunkTextSize), "Version");
    field(text(kChunkDateAt, kChunkTextSize), "Date");
    field(text(kChunkReservedAt, kChunkHeaderSize - kChunkReservedAt), "Reserved");
    const std::uint64_t payloadAt = std::uint64_t{ca.offset} + kChunkHeaderSize;
    CountDifferences(Bytes(a, payloadAt, PayloadEnd(ca)), Bytes(b, payloadAt, PayloadEnd(cb)),
                     payloadAt, diff);
    field(diff.payloadBytesDiffer != 0, "payload");
    if (!diff.fields.empty()) diff.status = ChunkDifference::Changed;
    return diff;
}

// Marks the bytes of the file each chunk spans (its header and its Length, cut at the end
// of the file) in `covered`.
void MarkChunks(const std::vector<ChunkEntry>& chain, std::vector<bool>& covered) {
    for (const ChunkEntry& entry : chain) {
        const std::uint64_t end = std::min<std::uint64_t>(
            std::max<std::uint64_t>(PayloadEnd(entry), entry.offset + kChunkHeaderSize),
            covered.size());
        std::fill(covered.begin() + entry.offset,
                  covered.begin() + static_cast<std::ptrdiff_t>(end), true);
    }
}

}  // namespace

bool ImageDiff::Same() const {
    return outsideBytesDiffer == 0 && std::ranges::all_of(chunks, [](const ChunkDiff& c) {
               return c.status == ChunkDifference::Same;
           });
}

std::string_view StatusName(ChunkDifference status) {
    switch (status) {
        case ChunkDifference::Changed:
            return "changed";
        case ChunkDifference::OnlyA:
            return "only-a";
        case ChunkDifference::OnlyB:
            return "only-b";
        case ChunkDifference::Same:
            break;
    }
    return "same";
}

ImageDiff DiffImages(const Image& a, const Image& b) {
    const std::vector<ChunkEntry> chainA = ChunkChain(a);
    const std::vector<ChunkEntry> chainB = ChunkChain(b);
    std::map<std::uint32_t, std::pair<const ChunkEntry*, const ChunkEntry*>> positions;
    for (const ChunkEntry& entry : chainA) positions[entry.offset].first = &entry;
    for (const ChunkEntry& entry : chainB) positions[entry.offset].second = &entry;

    ImageDiff diff;
    for (const auto& [offset, pair] : positions) {
        const auto [ca, cb] = pair;
        if (ca != nullptr && cb != nullptr) {
            diff.chunks.push_back(Compare(a, *ca, b, *cb));
        } else {
            const ChunkEntry& only = ca != nullptr ? *ca : *cb;
            diff.chunks.push_back({offset,
                                   only.header.Name,
                                   ca != nullptr ? ChunkDifference::OnlyA : ChunkDifference::OnlyB,
                                   {},
                                   0,
                                   std::nullopt});
        }
    }

    const std::size_t longer = std::max(a.ImageLength, b.ImageLength);
    std::vector<bool> covered(longer, false);
    MarkChunks(chainA, covered);
    MarkChunks(chainB, covered);
    for (std::size_t i = 0; i < longer; ++i) {
        if (covered[i]) continue;
        const bool inBoth = i < a.ImageLength && i < b.ImageLength;
        if (!inBoth || a.ImageBuffer[i] != b.ImageBuffer[i]) ++diff.outsideBytesDiffer;
    }
    return diff;
}

}  // namespace velmora::firmware
