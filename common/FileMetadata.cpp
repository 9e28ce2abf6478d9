// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileMetadata.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/Error.h"

namespace velmora {
namespace {

// Copies owner, group, mode and extended attributes from one open file to another through their
// descriptors, and stops at the first thing that cannot be carried over. KeepMetadata drives the
// steps in a fixed order, and each failure ends in CannotKeep, which throws. The message can say
// that nothing was written because TemporaryFile::Flush calls this before the rename, while the
// target still has its old content.
[[noreturn]] void CannotKeep(const std::string& path, const std::string& what, int error) {
    throw Error("Cannot write " + path + ": its " + what + " cannot be kept (" +
                std::strerror(error) + "); nothing was written");
}

// The names of the file's extended attributes (ACLs among them); none where the file
// system keeps none.
std::vector<std::string> AttributeNames(int fd, const std::string& path) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        // A file system without extended attributes counts as an empty list, so the change goes
        // on.
        if (size < 0 && (errno == ENOTSUP || errno == ENODATA)) return {};
        if (size < 0) CannotKeep(path, "extended attributes", errno);
        std::vector<char> list(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
        if (got < 0) CannotKeep(path, "extended attributes", errno);
        std::vector<std::string> names;
        // The names lie end to end, each closed by a NUL: "user.a" and "user.bc" give got = 15,
        // with names at offsets 0 and 7.
        for (const char* name = list.data(); name < list.data() + got;
             name += std::strlen(name) + 1) {
            names.emplace_back(name);
        }
        return names;
    }
}

std::vector<char> AttributeValue(int fd, const std::string& name, const std::string& path) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        // An attribute that vanished after the names were listed fails here too, rather than being
        // skipped.
        if (size < 0) CannotKeep(path, "extended attribute " + name, errno);
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) CannotKeep(path, "extended attribute " + name, errno);
        // The value may have shrunk between the two calls; without the cut, its zero padding would
        // be copied along.
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

void KeepOwnerAndGroup(const struct stat& old, int newFd, const std::string& path) {
    struct stat now {};
    if (::fstat(newFd, &now) != 0) CannotKeep(path, "owner and group", errno);
    // With equal ids no fchown is made; otherwise a system that denies it makes the whole change
    // fail.
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
    if (::fchown(newFd, old.st_uid, old.st_gid) != 0) {
        CannotKeep(path,
                   "owner and group (uid " + std::to_string(old.st_uid) + ", gid " +
                       std::to_string(old.st_gid) + ")",
                   errno);
    }
}

void KeepAttributes(int oldFd, int newFd, const std::string& path) {
    const std::vector<std::string> kept = AttributeNames(oldFd, path);
    for (const std::string& name : AttributeNames(newFd, path)) {
        if (std::ranges::find(kept, name) == kept.end() &&
            ::fremovexattr(newFd, name.c_str()) != 0) {
            CannotKeep(path, "lack of the extended attribute " + name, errno);
        }
    }
    for (const std::string& name : kept) {
        const std::vector<char> value = AttributeValue(oldFd, name, path);
        // Flag 0 creates the attribute or overwrites one the new file already has.
        if (::fsetxattr(newFd, name.c_str(), value.data(), value.size(), 0) != 0) {
            CannotKeep(path, "extended attribute " + name, errno);
        }
    }
}

}  // namespace

void KeepMetadata(int oldFd, int newFd, const std::string& path) {
    struct stat old {};
    if (::fstat(oldFd, &old) != 0) CannotKeep(path, "owner, group and mode", errno);
    // In this order: a change of owner clears the set-id bits, and the ACL, written last,
    // sets the group bits of the mode as it had them.
    KeepOwnerAndGroup(old, newFd, path);
    // The mask drops the file type but keeps the set-id and sticky bits: 0104755 becomes 04755.
    if (::fchmod(newFd, old.st_mode & 07777) != 0) CannotKeep(path, "mode", errno);
    KeepAttributes(oldFd, newFd, path);
}

}  // namespace velmora
