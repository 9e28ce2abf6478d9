/*
 * Picks a directory for the lock file and holds an exclusive flock on it for as long as the lock
 * object lives; closing the descriptor releases it.
 */
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "scratch/UPath.h"

namespace velmora::app {

std::optional<std::string> InstanceDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        return std::string(runtime);
    }
    try {
        return scratch::ScratchDir();
    } catch (const Error&) {
        return std::nullopt;
    }
}

InstanceLock::InstanceLock(const std::optional<std::string>& directory) {
    if (!directory) return;
    const std::string path = WithOneTrailingSlash(*directory) + std::string(kInstanceLockName);
    // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise go
    // on holding the lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Only EWOULDBLOCK means that the lock is taken; any other failure gives false.
    heldByAnotherCopy_ = result != 0 && errno == EWOULDBLOCK;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace velmora::app
