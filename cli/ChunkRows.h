// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "cli/JsonOutput.h"
#include "cli/TextTable.h"
#include "firmware/ChunkChain.h"

namespace velmora::cli {

// A chunk as the chunk listing shows it: its header row, its row, its JSON object.
TableRow ChunkHeaderRow();
TableRow ChunkRow(const firmware::ChunkEntry& entry);
JsonObject ChunkJson(const firmware::ChunkEntry& entry);

}  // namespace velmora::cli
