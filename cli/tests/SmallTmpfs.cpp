// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tests/SmallTmpfs.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::cli {

SmallTmpfs::SmallTmpfs(std::size_t bytes, unsigned long flags) {
    if (::geteuid() != 0) {
        whyNot_ = "mounting a tmpfs needs root";
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", mountPoint_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags,
                options.c_str()) != 0) {
        whyNot_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
    // Detached, so that a file still open somewhere cannot keep the mount behind; the folder
    // is then removed with the TempDir.
    if (mounted_) ::umount2(mountPoint_.path().c_str(), MNT_DETACH);
}

}  // namespace velmora::cli
