// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "firmware/ChunkChain.h"

namespace velmora::firmware {

// The chunk of the chain a user names. An offset in hexadecimal ("0x" and hexadecimal digits:
// "0x100000") is always the offset where the chunk starts, also where a chunk is named like
// it: such a chunk is selected by its own offset. Anything else is a name: as the chunk
// listing shows it, escapes included (PrintableText), or the name's own bytes, the first
// chunk of that name in chain order. A name no chunk has, or an offset where no chunk of the
// chain starts, raises velmora::Error naming `file` and listing the chunk names the chain
// has.
const ChunkEntry& SelectChunk(std::span<const ChunkEntry> chain, std::string_view chunk,
                              const std::string& file);

}  // namespace velmora::firmware
