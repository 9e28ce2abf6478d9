// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "firmware/ChunkChain.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "flashcheck/FlashCheck.h"

namespace velmora::flashcheck {

// Whether the image or its original uses the GUI layout: a change that loses the layout's
// mark still leaves its GUI and logos where the receiver looks for them.
bool UsedByEither(const firmware::Image& image, const firmware::Image& original,
                  firmware::Layout layout);

// The checks of CheckBeforeFlashing that look at the chain and the bytes alone; `chain` is
// the image's chain, `originalChain` the original's.
FlashCheck CrcCheck(std::span<const firmware::ChunkEntry> chain);
FlashCheck ChainCheck(const firmware::Image& image, std::span<const firmware::ChunkEntry> chain,
                      std::span<const firmware::ChunkEntry> originalChain);
FlashCheck SizeCheck(const firmware::Image& image, const firmware::Image& original);
FlashCheck StartupCheck(const firmware::Image& image, const firmware::Image& original,
                        std::span<const firmware::ChunkEntry> originalChain);
FlashCheck FamilyCheck(const firmware::Image& image, const firmware::Image& original);

// A byte outside every chunk of the image's chain keeps the original's value unless the
// chunk edits erase it there: where an original chunk lay, the bytes a chunk that shrinks or
// moves frees may be erased flash (0xFF), as ImageWithChunkPayload leaves them; within the
// GUI room of a layout the image or the original uses, behind its GUI chunk, they may also be zero
// bytes, with which a GUI shorter than its room is followed up to the room's end. Anywhere else
// (between chunks, in a chunk outside the chain, where user settings may lie) every byte
// must be the original's. Only the bytes both files hold are compared; a changed size is
// SizeCheck's.
FlashCheck OutsideChunksCheck(const firmware::Image& image, const firmware::Image& original,
                              std::span<const firmware::ChunkEntry> chain,
                              std::span<const firmware::ChunkEntry> originalChain);

}  // namespace velmora::flashcheck
