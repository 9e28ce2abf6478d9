// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <string>

namespace velmora {

// The file a write to `path` changes: the file its symbolic links lead to, else the path
// itself. A link is followed only when it is the user's own, or its folder's owner's in a
// folder nobody else may write to; another user's link (one planted in /tmp, say) raises
// velmora::Error "Cannot write PATH: it is a symbolic link of another user's ...".
std::string ResolvedTarget(const std::string& path);

// The user's file a change writes over, held from before its old content is read to after
// the rename of the new content. Every change Velmora makes (window and velmora-cli alike)
// holds the file with an exclusive flock, so two changes of one file run one after the
// other and neither is lost; another program that changes the file meanwhile is caught by
// its identity (device, inode, size, modification time) and the change is refused.
class HeldFile {
  public:
    // Resolves `path` (a symbolic link of the user's own is followed, one of another user is
    // refused) and locks the file it names, waiting up to kLockWaitSeconds for a change that
    // holds it. A name where no file is yet is held as absent. Raises velmora::Error, with
    // nothing locked, for a file that is not a regular file, that the user may not write (no
    // write permission, or marked read-only) or that has more than one hard link.
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The name as given, the file it leads to.
    const std::string& path() const { return path_; }
    const std::string& target() const { return target_; }
    bool exists() const { return fd_ >= 0; }

    // The held file's status, and a descriptor of it (-1 when absent).
    const struct stat& status() const { return status_; }
    int fd() const { return fd_; }

    // Raises velmora::Error "PATH was changed by another program; nothing was written" when
    // the name no longer leads to the file held as it was: another file, or the same one of
    // another size or modification time; for an absent file, when one is there now.
    void RequireUnchanged() const;

    static constexpr int kLockWaitSeconds = 10;

  private:
    std::string path_;
    std::string target_;
    int fd_ = -1;
    struct stat status_ {};
};

}  // namespace velmora
