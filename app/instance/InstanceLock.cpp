// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

#include "app/instance/InstanceStore.h"
#include "app/window/QtText.h"
#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::app {

namespace {

// A folder of the user's own that nobody else may write to: no other user can have made
// the lock file or the socket in it, nor take them away.
bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && path.front() == '/' && ::lstat(path.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The program's folder in the user's configuration folder, where its settings file lives.
std::optional<std::string> ConfigurationFolder() {
    const QString folder = QFileInfo(InstanceStoreFile()).absolutePath();
    if (!QDir().mkpath(folder)) return std::nullopt;
    std::string path = EngineFileName(folder);
    return IsPrivateFolder(path) ? std::optional(path) : std::nullopt;
}

}  // namespace

std::optional<std::string> InstanceDirectory(const scratch::Scratch& scratch) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && IsPrivateFolder(runtime)) {
        return std::string(runtime);
    }
    if (std::optional<std::string> scratchRoot = scratch.DirWithoutStandIn()) return scratchRoot;
    // The usual places may be unusable (another user made /tmp/velmora-<uid>, or
    // XDG_RUNTIME_DIR names a folder that is gone): the one window per user is kept all the
    // same, through the user's own configuration folder.
    return ConfigurationFolder();
}

InstanceLock::InstanceLock(const std::optional<std::string>& directory) {
    if (!directory) return;
    const std::string path = WithOneTrailingSlash(*directory) + std::string(kInstanceLockName);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    heldByAnotherCopy_ = result != 0 && errno == EWOULDBLOCK;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace velmora::app
