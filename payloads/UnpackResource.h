#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "payloads/ResourceImage.h"

namespace velmora::payloads {

// One file cut out of a resource image: `length` bytes from `offset`, counted from the
// image's first byte (so a payload starts at ResourcePrefixSize).
struct ResourcePiece {
    std::string_view target;  // scratch file name
    std::uint32_t offset;
    std::uint32_t length;
    mode_t mode = 0600;
};

// The one way a payload reaches the scratch directory: the whole resource image is written
// to `firstScratch`, each piece is copied from that file into its own target (created
// anew), and `firstScratch` is deleted. A missing resource, an image too short for a piece
// or a file that cannot be written raises velmora::Error naming what failed; nothing is
// written for a missing resource or a short image.
void UnpackResourcePieces(std::span<const ResourceImage> resources, std::string_view name,
                          std::string_view firstScratch, std::span<const ResourcePiece> pieces);

// The common case: the first `count` payload bytes become the scratch file `target`.
void UnpackResource(std::span<const ResourceImage> resources, std::string_view name,
                    std::string_view firstScratch, std::string_view target, std::uint32_t count);

}  // namespace velmora::payloads
