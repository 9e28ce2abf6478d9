#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand kLogoExportCommand;

}  // namespace velmora::cli
