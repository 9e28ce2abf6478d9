// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/Sha256.h"

namespace velmora {

// One run of bytes a change replaced: where it starts, and its bytes before and after.
struct ByteRun {
    std::size_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;

    bool operator==(const ByteRun&) const = default;
};

// What a change of a file's content changed, and nothing more: the runs of bytes that differ
// within the length both contents share, the bytes past it on either side (a change may
// lengthen or shorten the file), and the digest of each whole content, which tells whether
// a file still holds exactly one of them.
struct ByteChange {
    std::vector<ByteRun> runs;
    std::vector<std::uint8_t> tailBefore;
    std::vector<std::uint8_t> tailAfter;
    Sha256Digest digestBefore{};
    Sha256Digest digestAfter{};
};

ByteChange ChangeBetween(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// The content after the change, made from the content before it; and the other way round.
std::vector<std::uint8_t> ContentAfter(std::span<const std::uint8_t> before,
                                       const ByteChange& change);
std::vector<std::uint8_t> ContentBefore(std::span<const std::uint8_t> after,
                                        const ByteChange& change);

}  // namespace velmora
