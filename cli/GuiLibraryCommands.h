// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"

namespace velmora::cli {

extern const CliCommand kGuiImportCommand;
extern const CliCommand kGuiListCommand;

}  // namespace velmora::cli
