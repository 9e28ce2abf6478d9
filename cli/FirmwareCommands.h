#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand CrcCommand;
extern const CliCommand CheckCommand;
extern const CliCommand ChunksCommand;
extern const CliCommand VerifyCommand;

}  // namespace velmora::cli
