#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand kGuiCommand;
extern const CliCommand kGuiInstallCommand;

}  // namespace velmora::cli
