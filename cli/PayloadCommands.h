/*
 * Declares the payload commands that RunCli offers through its command table.
 */
#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand kPayloadListCommand;
extern const CliCommand kPayloadExtractCommand;

}  // namespace velmora::cli
