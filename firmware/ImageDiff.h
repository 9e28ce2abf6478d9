// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

enum class ChunkDifference { Same, Changed, OnlyA, OnlyB };

// One chunk position of two images, their chunks matched by offset.
struct ChunkDiff {
    std::uint32_t offset;
    std::string name;  // A's chunk's, or B's where only B has one
    ChunkDifference status;
    // What differs of a changed chunk, in header order: "Id", "Length", "Offset", "CRC",
    // "Name", "Version", "Date", "Reserved", "payload".
    std::vector<std::string_view> fields;
    std::uint64_t payloadBytesDiffer = 0;          // a byte one payload lacks counts as differing
    std::optional<std::uint64_t> firstDifference;  // file offset of the first such byte
};

struct ImageDiff {
    std::vector<ChunkDiff> chunks;  // every position of either chain, by offset
    // Bytes that differ and lie outside every chunk of one image or of both (gaps, the tail,
    // and bytes behind a chunk that grew over them in the other); a byte one file lacks
    // counts as differing.
    std::uint64_t outsideBytesDiffer = 0;

    bool Same() const;
};

// Compares two firmware images chunk by chunk.
ImageDiff DiffImages(const Image& a, const Image& b);

std::string_view StatusName(ChunkDifference status);  // "same", "changed", "only-a", "only-b"

// What a chunk position's comparison says: "same", "only in A" (or whatever `onlyA` names
// the first image's side), "changed: CRC, payload (3 payload bytes differ, the first at
// 0x00012345)".
struct DiffSides {
    std::string_view onlyA;
    std::string_view onlyB;
};
std::string DifferenceText(const ChunkDiff& chunk, DiffSides sides);
// "2 of 14 chunks differ, 0 bytes outside the chunks differ".
std::string DiffSummary(const ImageDiff& diff);

}  // namespace velmora::firmware
