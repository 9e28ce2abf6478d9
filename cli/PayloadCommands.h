#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand PayloadListCommand;
extern const CliCommand PayloadExtractCommand;

}  // namespace velmora::cli
