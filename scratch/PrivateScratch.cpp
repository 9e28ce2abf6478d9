// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/PrivateScratch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/Error.h"
#include "common/Leftovers.h"

namespace velmora::scratch {
namespace {

// A run's folder is the prefix and the letters mkdtemp puts in place of as many X's: A-Z
// a-z 0-9 only, which the scratch directory's own check accepts.
constexpr std::size_t kFolderLetters = 6;
constexpr std::string_view kFolderAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void failWith(int error, const std::string& made) {
    if (!made.empty()) ::rmdir(made.c_str());
    throw Error(std::strerror(error));
}

// How often a folder is made anew when another run's clean-up took it, still empty and
// unmarked, before it could be marked.
constexpr int kFolderAttempts = 8;

// A new folder for this run, locked, then marked; its path, or an empty one when another
// run's clean-up removed it before it was marked. Raises velmora::Error with the reason when
// none can be made.
std::string TryMarkedFolder(const std::string& directory, std::string_view prefix, int& lock) {
    std::string path = directory + std::string(prefix) + std::string(kFolderLetters, 'X');
    if (::mkdtemp(path.data()) == nullptr) failWith(errno, {});
    // Opened for its lock alone, and not handed to the encoder's processes: the lock ends
    // with the run.
    lock = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0 && errno == ENOENT) return {};
    if (lock < 0) failWith(errno, path);
    // Another run's clean-up may hold the folder for a moment and take it while it is empty
    // and unmarked. On a file system that keeps no locks the folder is used unlocked: no
    // clean-up can take it there either.
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    const int mark = ::openat(lock, std::string(kPrivateFolderMark).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0) {
        const int error = errno;
        ::close(lock);
        lock = -1;
        if (error == ENOENT) return {};
        failWith(error, path);
    }
    ::close(mark);
    return path;
}

std::string MakeMarkedFolder(const std::string& directory, std::string_view prefix, int& lock) {
    for (int attempt = 1;; ++attempt) {
        std::string path = TryMarkedFolder(directory, prefix, lock);
        if (!path.empty()) return path;
        if (attempt == kFolderAttempts) throw Error(std::strerror(ENOENT));
    }
}

}  // namespace

PrivateScratch::PrivateScratch(const Scratch& scratchDirectory, std::string_view prefix)
    : scratch_(scratchDirectory) {
    std::string directory;
    try {
        directory = scratchDirectory.Dir();
    } catch (const Error&) {
        return;  // refused: left to the work that needs scratch files to report
    }
    // A marked folder that no process holds was left by a run that was killed (or a machine
    // that went down) before it could remove it: it goes, so that they do not pile up.
    RemoveUnheldLeftovers(
        directory, LeftoverKind::Folder,
        [prefix](std::string_view entry) {
            return IsRandomName(entry, prefix, kFolderLetters, kFolderAlphabet);
        },
        kPrivateFolderMark);
    try {
        path_ = MakeMarkedFolder(directory, prefix, folderLock_);
        scratch_ = Scratch::Folder(path_, "the private folder of this run");
    } catch (const Error& failure) {
        // Never the scratch directory itself instead: it may be a folder of the user's own.
        scratch_ = scratchDirectory.Refused(
            directory, std::string("no private folder can be made in it (") + failure.what() + ")");
    }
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

}  // namespace velmora::scratch
