// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/ScratchDirCheck.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/Error.h"
#include "common/ShellSafe.h"

namespace velmora::scratch {
namespace {

[[noreturn]] void refuse(const std::string& directory, const std::string& reason) {
    throw Error("Cannot use the scratch directory " + directory + ": " + reason);
}

// Only the last component is made: a missing parent means the setting points somewhere
// unintended, and is reported rather than built.
void createIfMissing(const std::string& directory) {
    // EEXIST covers anything that already has the name, even a file or a dangling link, so success
    // here proves nothing about its kind, owner or mode.
    if (::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST) return;
    throw Error("Cannot create the scratch directory " + directory + ": " + std::strerror(errno));
}

}  // namespace

// The text of the path is judged before mkdir, so a path refused for its spelling leaves nothing
// behind on disk.
void EnsureSafeScratchDir(const std::string& directory) {
    if (!directory.starts_with('/')) refuse(directory, "it is not an absolute path");
    if (!IsShellSafePath(directory)) {
        refuse(directory, "its path may hold only " + std::string(kShellSafeCharacters));
    }
    createIfMissing(directory);

    struct stat status {};
    // lstat looks at the entry itself where stat would follow a link; a trailing '/' would make it
    // follow too, hence the caller strips it.
    if (::lstat(directory.c_str(), &status) != 0) refuse(directory, std::strerror(errno));
    if (S_ISLNK(status.st_mode)) refuse(directory, "it is a symbolic link");
    if (!S_ISDIR(status.st_mode)) refuse(directory, "it is not a directory");
    if (status.st_uid != ::geteuid()) refuse(directory, "it belongs to another user");
    // Reading by others is accepted: 0755 & 0022 is 0 and passes, 0775 leaves 0020 and is refused,
    // as is a sticky 1777.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        refuse(directory, "it is writable by group or others (chmod 700 would make it private)");
    }
}

void RequireProgramsCanRun(const std::string& directory, const std::string& what) {
    struct statvfs fileSystem {};
    // A failed statvfs returns quietly like a permitted mount: only a confirmed noexec flag raises
    // the error.
    if (::statvfs(directory.c_str(), &fileSystem) != 0 || (fileSystem.f_flag & ST_NOEXEC) == 0) {
        return;
    }
    throw Error(what + ": the scratch directory " + directory +
                " does not allow running programs (its file system is mounted noexec); set "
                "VELMORA_SCRATCH_DIR to a private folder that does");
}

}  // namespace velmora::scratch
