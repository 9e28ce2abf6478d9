// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkChain.h"

#include <algorithm>
#include <span>
#include <utility>

#include "firmware/ChunkCrc.h"
#include "firmware/ChunkWalk.h"

namespace velmora::firmware {
namespace {

// Where the CRC coverage of the chunk at `chunkAt` begins and ends, or nothing when it does
// not lie inside the loaded file.
std::optional<std::pair<std::uint64_t, std::uint64_t>> Coverage(const Image& image,
                                                                std::uint32_t chunkAt) {
    const std::uint64_t begin = std::uint64_t{chunkAt} + kChunkNameAt;
    const std::uint64_t end = ChunkEnd(chunkAt, ReadBE32(image, chunkAt + kChunkLengthAt));
    if (end > image.ImageLength) return std::nullopt;
    return std::pair{begin, end};
}

// The CRCs of the chunks at `positions`, from one pass over the bytes they cover: a damaged
// chain can hold a chunk every few bytes, each covering most of the image, and a pass per
// chunk would take minutes. The pass keeps the CRC register at every place a coverage begins
// or ends, counted from the start of the run of overlapping coverages it lies in; each
// chunk's CRC follows from the registers at its two ends (see CrcAfterZeros).
std::vector<std::optional<std::uint32_t>> ChunkCrcs(const Image& image,
                                                    std::span<const std::uint32_t> positions) {
    std::vector<std::optional<std::pair<std::uint64_t, std::uint64_t>>> coverages;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;
    std::vector<std::uint64_t> places;
    for (const std::uint32_t at : positions) {
        coverages.push_back(Coverage(image, at));
        if (!coverages.back()) continue;
        runs.push_back(*coverages.back());
        places.push_back(coverages.back()->first);
        places.push_back(coverages.back()->second);
    }
    std::ranges::sort(runs);
    std::ranges::sort(places);
    places.erase(std::unique(places.begin(), places.end()), places.end());

    std::vector<std::uint32_t> registers(places.size());
    const std::span<const std::uint8_t> bytes(image.ImageBuffer);
    std::size_t place = 0;
    for (std::size_t run = 0; run < runs.size();) {
        // The run: every coverage that overlaps or touches the ones before it.
        const std::uint64_t runBegin = runs[run].first;
        std::uint64_t runEnd = runs[run].second;
        for (; run < runs.size() && runs[run].first <= runEnd; ++run) {
            runEnd = std::max(runEnd, runs[run].second);
        }
        std::uint32_t reg = 0;
        for (std::uint64_t done = runBegin; place < places.size() && places[place] <= runEnd;
             ++place) {
            reg = CrcUpdate(reg, bytes.subspan(done, places[place] - done));
            done = places[place];
            registers[place] = reg;
        }
    }
    const auto registerAt = [&](std::uint64_t at) {
        return registers[std::ranges::lower_bound(places, at) - places.begin()];
    };

    std::vector<std::optional<std::uint32_t>> crcs;
    for (const auto& coverage : coverages) {
        if (!coverage) {
            crcs.emplace_back();
            continue;
        }
        const auto [begin, end] = *coverage;
        crcs.emplace_back(CrcAfterZeros(kCrcInitial ^ registerAt(begin), end - begin) ^
                          registerAt(end));
    }
    return crcs;
}

}  // namespace

std::optional<std::uint32_t> ComputeChunkCrc(const Image& image, std::uint32_t chunkAt) {
    const auto coverage = Coverage(image, chunkAt);
    if (!coverage) return std::nullopt;
    return CrcOf(
        std::span(image.ImageBuffer).subspan(coverage->first, coverage->second - coverage->first));
}

bool ChunkCrcMatches(const Image& image, std::uint32_t chunkAt) {
    return ComputeChunkCrc(image, chunkAt) == ReadBE32(image, chunkAt + kChunkCrcAt);
}

std::vector<ChunkEntry> ChunkChain(const Image& image) {
    const std::vector<std::uint32_t> positions = ChunkWalk(image, WalkEnd::AtLastChunk);
    const std::vector<std::optional<std::uint32_t>> crcs = ChunkCrcs(image, positions);
    std::vector<ChunkEntry> chain;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        ChunkEntry entry{.offset = positions[i],
                         .header = ReadChunkHeader(image, positions[i]),
                         .computedCrc = crcs[i]};
        entry.crcOk = entry.computedCrc == entry.header.CRC;
        chain.push_back(std::move(entry));
    }
    return chain;
}

}  // namespace velmora::firmware
