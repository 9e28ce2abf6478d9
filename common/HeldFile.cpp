// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/HeldFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "common/DirectoryPath.h"
#include "common/Error.h"

namespace velmora {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Error("Cannot write " + path + ": " + reason);
}

[[noreturn]] void FailWithErrno(const std::string& path, int error) {
    Fail(path, std::strerror(error));
}

// A link is followed when it is the user's own, or its folder's owner's in a folder nobody
// else may write to (a user's link in their own folder, also for root). A link that another
// user planted in a shared folder such as /tmp could otherwise turn a write to it into a
// write to any file of the user's.
bool MayFollow(const struct stat& link, const std::string& linkPath) {
    if (link.st_uid == ::geteuid()) return true;
    struct stat folder {};
    return ::stat(FolderOf(linkPath).c_str(), &folder) == 0 && folder.st_uid == link.st_uid &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The attributes (chattr) that keep a file from being replaced, which the system would
// refuse only at the rename, with a bare "Operation not permitted".
void RequireReplaceableAttributes(const std::string& path, int fd) {
    int flags = 0;
    // A file system that keeps no such attributes has none to refuse.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return;
    if ((flags & FS_IMMUTABLE_FL) != 0) {
        Fail(path,
             "it is marked immutable (chattr +i), so it cannot be changed; nothing was "
             "written");
    }
    if ((flags & FS_APPEND_FL) != 0) {
        Fail(path,
             "it is marked append-only (chattr +a), so it cannot be replaced; nothing was "
             "written");
    }
}

// What a change requires of the file it writes over, told before anything is computed.
void RequireChangeable(const std::string& path, const std::string& target,
                       const struct stat& status, int fd) {
    if (!S_ISREG(status.st_mode)) Fail(path, "not a regular file");
    RequireReplaceableAttributes(path, fd);
    // A file without the owner's write bit is read-only for everybody here, root included,
    // as a receiver owner who marked a backup read-only would expect.
    if ((status.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) {
        FailWithErrno(path, EACCES);
    }
    // The new content is a new file: the file's other names would keep the old content.
    if (status.st_nlink > 1) {
        Fail(path, "it has " + std::to_string(status.st_nlink) +
                       " hard links, which a change would split; copy it to a file of its own "
                       "first");
    }
}

}  // namespace

std::string ResolvedTarget(const std::string& path) {
    constexpr int kMostLinks = 40;  // as the system allows
    std::string current = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
        if (!MayFollow(link, current)) {
            Fail(path, "it is a symbolic link of another user's (uid " +
                           std::to_string(link.st_uid) + "), which is not followed");
        }
        std::string to(static_cast<std::size_t>(link.st_size) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), to.data(), to.size());
        if (length < 0) FailWithErrno(path, errno);
        to.resize(static_cast<std::size_t>(length));
        current = to.starts_with('/') ? to : FolderOf(current) + "/" + to;
    }
    FailWithErrno(path, ELOOP);
}

HeldFile::HeldFile(const std::string& path) : path_(path), target_(ResolvedTarget(path)) {
    // The new content is a new file in the same folder, also when the file itself may be
    // written: told now, before anything is computed.
    const std::string folder = FolderOf(target_);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        Fail(path_, "its folder " + folder + " takes no new file (" + std::strerror(errno) + ")");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLockWaitSeconds);
    for (;;) {
        constexpr int kHold = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
        fd_ = ::open(target_.c_str(), O_RDONLY | kHold);
        // An output the user may write but not read (mode 0200) is held all the same.
        if (fd_ < 0 && errno == EACCES) fd_ = ::open(target_.c_str(), O_WRONLY | kHold);
        if (fd_ < 0) {
            if (errno == ENOENT) return;
            FailWithErrno(path_, errno);
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            const int error = errno;
            ::close(fd_);
            FailWithErrno(path_, error);
        }
        if (!S_ISREG(status.st_mode)) {
            ::close(fd_);
            Fail(path_, "not a regular file");
        }
        const bool locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
        // A file system that keeps no locks leaves the identity check alone to catch others.
        if (locked || errno != EWOULDBLOCK) {
            struct stat named {};
            // The change that held the lock may have put a new file in its place meanwhile:
            // that one is the file to hold.
            if (::stat(target_.c_str(), &named) == 0 && SameFile(named, status)) {
                status_ = status;
                try {
                    RequireChangeable(path_, target_, status_, fd_);
                } catch (...) {
                    ::close(fd_);
                    throw;
                }
                return;
            }
        }
        ::close(fd_);
        fd_ = -1;
        if (std::chrono::steady_clock::now() > deadline) {
            Fail(path_, "another program holds it locked; nothing was written");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
}

void HeldFile::RequireUnchanged() const {
    struct stat now {};
    const bool there = ::stat(target_.c_str(), &now) == 0;
    const bool unchanged = exists() ? there && SameFile(now, status_) &&
                                          now.st_size == status_.st_size &&
                                          now.st_mtim.tv_sec == status_.st_mtim.tv_sec &&
                                          now.st_mtim.tv_nsec == status_.st_mtim.tv_nsec
                                    : !there && errno == ENOENT;
    if (!unchanged) throw Error(path_ + " was changed by another program; nothing was written");
}

}  // namespace velmora
