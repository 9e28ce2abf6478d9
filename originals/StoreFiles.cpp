// SPDX-License-Identifier: GPL-3.0-or-later
#include "originals/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "common/Error.h"
#include "common/FileReplace.h"

namespace velmora::originals {
namespace {

// Reads and writes single files of the store and holds its lock file against other writers.
// Reading and locking both open through OpenStoreFile, which checks the opened file before it
// hands out the descriptor; writing goes by path to ReplaceFile after a look for a link. What is
// refused here ends in Refuse, whose Error names the path and the reason.
[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw Error("Cannot use " + path + ": " + reason);
}

// Opens a file of the store without following a link; -1 with errno ENOENT when it is not
// there.
int OpenStoreFile(const std::string& path, int flags) {
    // O_NONBLOCK lets a FIFO open for reading at once, to be refused below, instead of waiting for
    // a writer. The checks then use the descriptor, not the path, so the file checked is the one
    // read or locked.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ENOENT) return -1;
        Refuse(path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    struct stat status {};
    std::string problem;
    if (::fstat(fd, &status) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = "not a regular file";
    } else if (status.st_uid != ::geteuid()) {
        problem = "it belongs to another user";
    }
    if (!problem.empty()) {
        ::close(fd);
        Refuse(path, problem);
    }
    return fd;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadStoreFile(const std::string& path) {
    const int fd = OpenStoreFile(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may change errno, so the reason is saved first.
            const int error = errno;
            ::close(fd);
            Refuse(path, std::strerror(error));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), block, block + got);
    }
    ::close(fd);
    return bytes;
}

void WriteStoreFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The rename would put the new file in a link's place; a link there is told instead,
    // as something that is not the store's own.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        Refuse(path, "it is a symbolic link");
    }
    ReplaceFile(path, bytes, 0600, ExistingFile::ReplaceDurably);
}

StoreLock::StoreLock(const std::string& folder) {
    const std::string path = folder + "lock";
    fd_ = OpenStoreFile(path, O_RDWR | O_CREAT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    // Asks without blocking and tries again every 20 ms, since a blocking flock could not give up
    // at the deadline.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // a file system without locks
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        if (std::chrono::steady_clock::now() > deadline) {
            ::close(fd_);
            Refuse(path, "another program holds the store locked");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Closing the descriptor drops the lock; the lock file itself stays in the folder.
StoreLock::~StoreLock() {
    ::close(fd_);
}

}  // namespace velmora::originals
