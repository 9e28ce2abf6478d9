// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "payloads/ResourceImage.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::payloads {

// One file cut out of a resource image: `length` bytes from `offset`, counted from the
// image's first byte (so a payload starts at kResourcePrefixSize).
struct ResourcePiece {
    std::string_view target;  // scratch file name
    std::uint32_t offset;
    std::uint32_t length;
    mode_t mode = 0600;
};

// The one way a payload reaches the scratch directory: the whole resource image is written
// to `firstScratch`, each piece is copied from that file into its own target, and
// `firstScratch` is deleted. Every file is written under a new name beside its own and
// renamed into place, never rewritten where it stands: a program that still runs or maps
// an older copy keeps it intact. Older files whose names differ from a target's only in
// case are removed first (see RemoveOtherSpellings), so each file exists afterwards under
// exactly the name given here. A missing resource, an image too short for a piece or a
// file that cannot be written raises velmora::Error naming what failed; nothing is written
// for a missing resource or a short image.
void UnpackResourcePieces(const scratch::Scratch& scratch, std::span<const ResourceImage> resources,
                          std::string_view name, std::string_view firstScratch,
                          std::span<const ResourcePiece> pieces);

// Deletes every entry of the scratch directory that means `name` without regard to ASCII
// case but is spelled otherwise ("MPEG2ENC.EXE" for "mpeg2enc.exe"); the entry spelled
// exactly like `name` stays. Scratch names resolve without regard to case, so such an entry
// would otherwise take the place of a file written under `name`, or outlive its clean-up.
// Raises velmora::Error naming the entry when one cannot be deleted (a folder, say), and
// when the scratch directory is refused or `name` is no plain file name.
void RemoveOtherSpellings(const scratch::Scratch& scratch, std::string_view name);

// The common case: the first `count` payload bytes become the scratch file `target`.
void UnpackResource(const scratch::Scratch& scratch, std::span<const ResourceImage> resources,
                    std::string_view name, std::string_view firstScratch, std::string_view target,
                    std::uint32_t count);

}  // namespace velmora::payloads
