// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::samples {

struct PlannedChunk {
    std::uint32_t at;
    std::uint32_t id;
    std::string_view name;
    std::string_view version;
    std::string_view date;
    std::vector<std::uint8_t> payload;
};

// Writes the chunks, given in chain order, into the image: each header's Offset leads to
// the next chunk (0 in the last), Length and CRC cover the chunk's own bytes, texts and
// Reserved are padded with 0xFF. A chunk that would run into the next one or past the
// image raises velmora::Error; bytes between chunks are left as they are.
void PlaceChunkChain(std::span<std::uint8_t> image, std::span<const PlannedChunk> chain);

}  // namespace velmora::samples
