// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

// The store of the originals of the files velmora-cli changes: what it keeps, a file's way
// back to its original, and the original written back.
extern const CliCommand kOriginalsCommand;
extern const CliCommand kRevertCommand;

}  // namespace velmora::cli
