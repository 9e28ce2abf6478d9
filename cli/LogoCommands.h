#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

// RunCli finds a command through its kCommands table, which holds these objects' addresses.
extern const CliCommand kLogoExportCommand;
extern const CliCommand kLogoReplaceCommand;

}  // namespace velmora::cli
