// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "scratch/ScratchDirectory.h"

namespace velmora::scratch {

// Deletes the scratch file of each name (found without regard to case), in order. A name
// with no file, or whose entry cannot be deleted, is passed over silently and the next one
// is tried: clean-up never ends a command. A refused scratch directory raises
// velmora::Error before anything is deleted.
void DeleteScratchFiles(const Scratch& scratch, std::span<const std::string_view> names);

}  // namespace velmora::scratch
