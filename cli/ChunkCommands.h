// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

// Makes the chunk command records defined in cli/ChunkCommands.cpp available to code that
// registers commands.
extern const CliCommand kChunkExtractCommand;
extern const CliCommand kChunkReplaceCommand;
extern const CliCommand kFixCrcCommand;
extern const CliCommand kDiffCommand;

}  // namespace velmora::cli
