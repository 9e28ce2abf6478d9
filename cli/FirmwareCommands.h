// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

// Makes the records of the single-file commands in cli/FirmwareCommands.cpp available to other
// files.
extern const CliCommand kCrcCommand;
extern const CliCommand kCheckCommand;
extern const CliCommand kChunksCommand;
extern const CliCommand kVerifyCommand;
extern const CliCommand kSwCommand;

}  // namespace velmora::cli
