// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PrivateScratch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/Error.h"
#include "common/Leftovers.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::cli {
namespace {

// A run's folder is the prefix and the letters mkdtemp puts in place of as many X's: A-Z
// a-z 0-9 only, which the scratch directory's own check accepts.
constexpr std::string_view kFolderPrefix = "cli-";
constexpr std::size_t kFolderLetters = 6;
constexpr std::string_view kFolderAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether the locked folder is still the one at `path`: another run's clean-up may have
// taken it away between its making and its locking.
bool StillThere(int folder, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(folder, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new folder for this run, locked; its path, or an empty text when none could be made.
// On a file system that keeps no locks the folder is used unlocked: no clean-up can take it
// there either.
std::string MakeLockedFolder(const std::string& directory, int& lock) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path =
            directory + std::string(kFolderPrefix) + std::string(kFolderLetters, 'X');
        if (::mkdtemp(path.data()) == nullptr) return {};
        // Opened for its lock alone, and not handed to the encoder's processes: the lock
        // ends with the run.
        lock = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) {
            if (errno == ENOENT) continue;  // already taken by a clean-up
            ::rmdir(path.c_str());
            return {};
        }
        const bool locked = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) return path;
        if (locked && StillThere(lock, path)) return path;
        ::close(lock);  // a clean-up holds it or has taken it: it goes without us
        lock = -1;
    }
    return {};
}

}  // namespace

PrivateScratch::PrivateScratch(const scratch::Scratch& scratchDirectory)
    : scratch_(scratchDirectory) {
    std::string directory;
    try {
        directory = scratchDirectory.Dir();
    } catch (const Error&) {
        return;  // refused: left to the commands that need scratch files to report
    }
    // A run folder that no process holds was left by a run that was killed (or a machine
    // that went down) before it could remove it: it goes, so that they do not pile up.
    RemoveUnheldLeftovers(directory, LeftoverKind::Folder, [](std::string_view entry) {
        return IsRandomName(entry, kFolderPrefix, kFolderLetters, kFolderAlphabet);
    });
    path_ = MakeLockedFolder(directory, folderLock_);
    if (!path_.empty())
        scratch_ = scratch::Scratch::Folder(path_, "velmora-cli's folder of this run");
}

PrivateScratch::~PrivateScratch() {
    finish();
}

std::string PrivateScratch::finish() {
    if (finished_ || path_.empty()) return {};
    finished_ = true;
    // remove_all deletes symbolic links found inside, never what they point to.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = -1;
    if (error) return "Cannot remove the scratch folder " + path_ + ": " + error.message();
    return {};
}

}  // namespace velmora::cli
