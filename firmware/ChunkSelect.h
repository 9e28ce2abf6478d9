// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "firmware/ChunkChain.h"

namespace velmora::firmware {

// The chunk of the chain a user names: by its name as the chunk listing shows it (the first
// chunk of that name in chain order), or by its offset in hexadecimal ("0x100000"). A name
// no chunk has, or an offset where no chunk of the chain starts, raises velmora::Error
// naming `file` and listing the chunk names the chain has.
const ChunkEntry& SelectChunk(std::span<const ChunkEntry> chain, std::string_view chunk,
                              const std::string& file);

}  // namespace velmora::firmware
