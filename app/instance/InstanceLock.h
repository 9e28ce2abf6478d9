// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scratch/ScratchDirectory.h"

namespace velmora::app {

// The lock that tells the first running copy of the program from a later one.
inline constexpr std::string_view kInstanceLockName = "nom_du_mutex";

// The per-user directory of the lock and of the first copy's socket: $XDG_RUNTIME_DIR,
// else the scratch directory; none when the scratch directory is refused (the window
// reports that when it starts).
std::optional<std::string> InstanceDirectory(const scratch::Scratch& scratch);

// Holds the lock file kInstanceLockName in the directory for the life of the object; the
// system lets go of it when the process ends, also after a crash. Without a directory, or
// when the lock file cannot be opened, there is nothing to tell and the program runs as
// the first copy.
class InstanceLock {
  public:
    explicit InstanceLock(const std::optional<std::string>& directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another running copy holds the lock.
    bool HeldByAnotherCopy() const { return heldByAnotherCopy_; }

  private:
    int fd_ = -1;
    bool heldByAnotherCopy_ = false;
};

}  // namespace velmora::app
