// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace velmora {

// Finds temporary entries by name and deletes those whose lock is free. RemoveUnheldLeftovers
// walks one folder and passes each name through the caller's filter, an open, a type check and a
// lock attempt, and an entry that fails a step is skipped. IsRandomName compares the length first,
// so its substr cannot start past the end.
bool IsRandomName(std::string_view name, std::string_view prefix, std::size_t count,
                  std::string_view letters) {
    return name.size() == prefix.size() + count && name.starts_with(prefix) &&
           name.substr(prefix.size()).find_first_not_of(letters) == std::string_view::npos;
}

namespace {

// Whether the entry opened as `fd` holds a regular file named `mark` (no mark asked: yes).
bool HoldsMark(int fd, std::string_view mark) {
    if (mark.empty()) return true;
    struct stat status {};
    return ::fstatat(fd, std::string(mark).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
}

}  // namespace

void RemoveUnheldLeftovers(const std::string& folder, LeftoverKind kind,
                           const std::function<bool(std::string_view)>& isLeftover,
                           std::string_view mark) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const int openAs = kind == LeftoverKind::Folder ? O_DIRECTORY : O_NONBLOCK | O_NOCTTY;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isLeftover(entry->d_name)) continue;
        const int fd =
            ::openat(::dirfd(listing), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | openAs);
        if (fd < 0) continue;
        struct stat status {};
        const bool ofKind =
            ::fstat(fd, &status) == 0 &&
            (kind == LeftoverKind::Folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode));
        // The mark is looked for under the lock: a run marks its folder only once it holds it.
        if (ofKind && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (HoldsMark(fd, mark)) {
                // remove_all deletes symbolic links found inside, never what they point to.
                std::error_code ignored;
                std::filesystem::remove_all(std::filesystem::path(folder) / entry->d_name, ignored);
            } else if (kind == LeftoverKind::Folder) {
                // A run killed between making its folder and marking it leaves it empty; only
                // an empty folder can go this way, so nothing of anybody's is lost.
                ::unlinkat(::dirfd(listing), entry->d_name, AT_REMOVEDIR);
            }
        }
        ::close(fd);
    }
    ::closedir(listing);
}

}  // namespace velmora
