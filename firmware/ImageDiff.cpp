// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageDiff.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TextEscape.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

// The bytes of `image` from `begin` to `end`, cut at the end of the file.
std::span<const std::uint8_t> Bytes(const Image& image, std::uint64_t begin, std::uint64_t end) {
    const std::uint64_t last = std::min<std::uint64_t>(end, image.ImageLength);
    if (begin >= last) return {};
    return std::span(image.ImageBuffer).subspan(begin, last - begin);
}

std::uint64_t PayloadEnd(const ChunkEntry& entry) {
    return ChunkEnd(entry.offset, entry.header.Length);
}

// Where two images differ: every offset both files hold whose bytes differ, in order, and
// from `common` on every offset only the longer file holds. Counting them over any range
// then takes two searches, whatever the number of chunks that ask (a damaged chain can
// hold a chunk every few bytes, each covering most of the file).
class Differences {
  public:
    Differences(const Image& a, const Image& b)
        : common_(std::min(a.ImageLength, b.ImageLength)),
          longer_(std::max(a.ImageLength, b.ImageLength)) {
        // Most of two images is alike: whole 4 KiB blocks are compared at once, bytes only
        // where a block differs (a 2 MiB image takes 512 comparisons).
        constexpr std::uint32_t kBlock = 4096;
        for (std::uint32_t block = 0; block < common_; block += kBlock) {
            const auto end =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(block + kBlock, common_));
            if (std::memcmp(&a.ImageBuffer[block], &b.ImageBuffer[block], end - block) == 0) {
                continue;
            }
            for (std::uint32_t i = block; i < end; ++i) {
                if (a.ImageBuffer[i] != b.ImageBuffer[i]) at_.push_back(i);
            }
        }
    }

    // The differing bytes of `begin` .. `end`.
    std::uint64_t Count(std::uint64_t begin, std::uint64_t end) const {
        end = std::min(end, longer_);
        if (begin >= end) return 0;
        const std::uint64_t inBoth = std::min(end, common_);
        const std::uint64_t found = begin < inBoth ? Bound(inBoth) - Bound(begin) : 0;
        return found + (end - std::max(begin, inBoth));
    }

    // The first differing byte of `begin` .. `end`, if any.
    std::optional<std::uint64_t> First(std::uint64_t begin, std::uint64_t end) const {
        end = std::min(end, longer_);
        if (begin >= end) return std::nullopt;
        const auto found = std::ranges::lower_bound(at_, begin);
        if (found != at_.end() && *found < end) return *found;
        if (end > common_) return std::max(begin, common_);
        return std::nullopt;
    }

    std::uint64_t Longer() const { return longer_; }

  private:
    std::uint64_t Bound(std::uint64_t offset) const {
        return static_cast<std::uint64_t>(std::ranges::lower_bound(at_, offset) - at_.begin());
    }

    std::uint64_t common_;
    std::uint64_t longer_;
    std::vector<std::uint32_t> at_;
};

// The payload bytes of two chunks at the same offset that differ: over the longer of the two
// runs (each cut at the end of its file), a byte the shorter run lacks counted as differing.
void CountPayloadDifferences(const Image& a, const ChunkEntry& ca, const Image& b,
                             const ChunkEntry& cb, const Differences& differences,
                             ChunkDiff& diff) {
    const std::uint64_t begin = std::uint64_t{ca.offset} + kChunkHeaderSize;
    const auto runEnd = [&](const Image& image, const ChunkEntry& entry) {
        return std::max(begin, std::min<std::uint64_t>(PayloadEnd(entry), image.ImageLength));
    };
    const std::uint64_t endA = runEnd(a, ca);
    const std::uint64_t endB = runEnd(b, cb);
    const std::uint64_t shorter = std::min(endA, endB);
    const std::uint64_t longer = std::max(endA, endB);
    diff.payloadBytesDiffer = differences.Count(begin, shorter) + (longer - shorter);
    diff.firstDifference = differences.First(begin, shorter);
    if (!diff.firstDifference && longer > shorter) diff.firstDifference = shorter;
}

ChunkDiff Compare(const Image& a, const ChunkEntry& ca, const Image& b, const ChunkEntry& cb,
                  const Differences& differences) {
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
    CountPayloadDifferences(a, ca, b, cb, differences, diff);
    field(diff.payloadBytesDiffer != 0, "payload");
    if (!diff.fields.empty()) diff.status = ChunkDifference::Changed;
    return diff;
}

// The stretches of the file the chunks span (each its header and its Length, cut at `limit`),
// in order, those that overlap or touch merged.
using Stretch = std::pair<std::uint64_t, std::uint64_t>;
std::vector<Stretch> Spanned(const std::vector<ChunkEntry>& chain, std::uint64_t limit) {
    std::vector<Stretch> spans;
    for (const ChunkEntry& entry : chain) {
        const std::uint64_t end = std::min<std::uint64_t>(
            std::max<std::uint64_t>(PayloadEnd(entry), entry.offset + kChunkHeaderSize), limit);
        if (entry.offset < end) spans.emplace_back(entry.offset, end);
    }
    std::ranges::sort(spans);
    std::vector<Stretch> merged;
    for (const Stretch& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

// The stretches both merged lists span.
std::vector<Stretch> SpannedByBoth(const std::vector<Stretch>& a, const std::vector<Stretch>& b) {
    std::vector<Stretch> both;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const std::uint64_t begin = std::max(a[i].first, b[j].first);
        const std::uint64_t end = std::min(a[i].second, b[j].second);
        if (begin < end) both.emplace_back(begin, end);
        (a[i].second < b[j].second ? i : j) += 1;
    }
    return both;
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

    const Differences differences(a, b);
    ImageDiff diff;
    for (const auto& [offset, pair] : positions) {
        const auto [ca, cb] = pair;
        if (ca != nullptr && cb != nullptr) {
            diff.chunks.push_back(Compare(a, *ca, b, *cb, differences));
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

    // A byte outside the chunks of either image: one that both chains leave alone, or that
    // one of them leaves alone (a gap, or the tail behind a last chunk) and the other covers,
    // as when a chunk grew over bytes behind it.
    const std::vector<Stretch> inBoth =
        SpannedByBoth(Spanned(chainA, differences.Longer()), Spanned(chainB, differences.Longer()));
    diff.outsideBytesDiffer = differences.Count(0, differences.Longer());
    for (const auto& [begin, end] : inBoth)
        diff.outsideBytesDiffer -= differences.Count(begin, end);
    return diff;
}

std::string DifferenceText(const ChunkDiff& chunk, DiffSides sides) {
    switch (chunk.status) {
        case ChunkDifference::Same:
            return "same";
        case ChunkDifference::OnlyA:
            return std::string(sides.onlyA);
        case ChunkDifference::OnlyB:
            return std::string(sides.onlyB);
        case ChunkDifference::Changed:
            break;
    }
    std::string text = "changed:";
    for (std::size_t i = 0; i < chunk.fields.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::string(chunk.fields[i]);
    }
    if (chunk.firstDifference) {
        text += " (" + std::to_string(chunk.payloadBytesDiffer) +
                " payload bytes differ, the first at " + OffsetHex(*chunk.firstDifference) + ")";
    }
    return text;
}

std::string DiffSummary(const ImageDiff& diff) {
    const auto differing = std::ranges::count_if(
        diff.chunks, [](const ChunkDiff& chunk) { return chunk.status != ChunkDifference::Same; });
    return std::to_string(differing) + " of " + std::to_string(diff.chunks.size()) +
           " chunks differ, " + std::to_string(diff.outsideBytesDiffer) +
           " bytes outside the chunks differ";
}

}  // namespace velmora::firmware
