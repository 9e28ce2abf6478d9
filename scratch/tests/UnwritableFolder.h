// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace velmora::scratch::testing {

// Makes the folder take no new entry, nor lose one (`unwritable`), or undoes that; false when
// it cannot (for root, on a file system without the immutable flag). chmod stops every user
// but root; the immutable flag stops root too. A test undoes it before its temporary folder
// is removed, also when making it unwritable failed.
inline bool SetUnwritable(const std::filesystem::path& folder, bool unwritable) {
    namespace fs = std::filesystem;
    const auto setImmutable = [&] {
        if (::geteuid() != 0) return true;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = unwritable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    };
    // The immutable flag also keeps the mode from changing: it is set last and cleared first.
    std::error_code error;
    if (!unwritable) {
        const bool cleared = setImmutable();
        fs::permissions(folder, fs::perms::owner_all, error);
        return cleared && !error;
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, error);
    return !error && setImmutable();
}

}  // namespace velmora::scratch::testing
