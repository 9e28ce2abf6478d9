// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace velmora::scratch {

// Makes sure directory (given without a trailing '/') can serve as the scratch directory:
// creates it with mode 0700 when it is missing and raises velmora::Error, naming the
// directory and the reason, when it is not safe to keep scratch files in it or to put its
// path unquoted into a shell command line.
void EnsureSafeScratchDir(const std::string& directory);

// Raises velmora::Error when the folder lies on a file system that does not allow running
// programs (mounted noexec): the encoder's programs and the decoder library are run from the
// scratch directory. `what` names what could not run; the message names VELMORA_SCRATCH_DIR.
void RequireProgramsCanRun(const std::string& directory, const std::string& what);

}  // namespace velmora::scratch
