// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/ScratchCleanup.h"

#include <unistd.h>

#include "scratch/ScratchDirectory.h"

namespace velmora::scratch {

void DeleteScratchFiles(const Scratch& scratch, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        // unlink, not remove: a directory that happens to carry a scratch name is left alone.
        ::unlink(scratch.Path(name).c_str());
    }
}

}  // namespace velmora::scratch
