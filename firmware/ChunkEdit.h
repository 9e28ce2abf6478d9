// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

// What of a chunk is taken out: the whole chunk (its Length + 16 bytes, header included) or
// its payload alone (from chunk offset 128 to 16 + Length).
enum class ChunkPart { Whole, Payload };

// The chunk's bytes in the image. A chunk whose Length runs past the end of the file, or
// (for its payload) is shorter than the header it covers, raises velmora::Error naming the
// image's file.
std::vector<std::uint8_t> ChunkBytes(const Image& image, const ChunkEntry& chunk, ChunkPart part);

// The new payload of a chunk: the bytes of the file `path` or, with `descriptor`, of that
// open input (standard input), named `path`; more than ImageCapacity bytes are refused with
// velmora::Error.
std::vector<std::uint8_t> ReadNewPayload(const std::string& path,
                                         std::optional<int> descriptor = std::nullopt);

// What a chunk that grows may cover behind its old end.
enum class GrowOver {
    ErasedFlash,  // only erased flash (0xFF): anything else there is refused
    Anything,     // whatever lies there, when the user asks for it
};

// The file's bytes with `payload` as the chunk's payload: Length 112 + its size, the CRC of
// the bytes it covers, every other header byte kept; the bytes a shorter payload frees, up
// to the old chunk's end but never into the next chunk (its Offset), become 0xFF (erased
// flash); nothing else of the file changes (a last chunk that grows lengthens the file; a
// header the file cut short is completed with zero bytes, as it reads).
// Refused with velmora::Error: an empty payload; one whose chunk would reach past the next
// chunk's start or, for the last chunk, past ImageCapacity bytes; unless `growOver` is
// Anything, one whose chunk would grow over bytes of the file behind its old end that are
// not erased flash (a chunk outside the chain, say: GrowsOverData); and one whose new Length or CRC
// would be written into another chunk's header fields (RequireOutsideChainFields). `chunk` is a
// chunk of `chain`, the image's chain.
class GrowsOverData : public Error {
  public:
    using Error::Error;
};

std::vector<std::uint8_t> ImageWithChunkPayload(const Image& image,
                                                std::span<const ChunkEntry> chain,
                                                const ChunkEntry& chunk,
                                                std::span<const std::uint8_t> payload,
                                                GrowOver growOver = GrowOver::ErasedFlash);

}  // namespace velmora::firmware
