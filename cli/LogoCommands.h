#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand LogoExportCommand;

}  // namespace velmora::cli
