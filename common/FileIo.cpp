// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/Error.h"

namespace velmora {
namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
    throw Error(std::string("Cannot ") + verb + " " + path + ": " + reason);
}

[[noreturn]] void FailErrno(const char* verb, const std::string& path) {
    Fail(verb, path, std::strerror(errno));
}

// An empty path would otherwise surface as "Cannot read : No such file or directory",
// which hides that no name was given at all.
void RequireFileName(const char* verb, const std::string& path) {
    if (path.empty()) Fail(verb, "the file \"\"", "no file name given");
}

class OpenFile {
  public:
    OpenFile(const std::string& path, int flags, const char* verb, mode_t mode = 0)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (fd_ < 0) FailErrno(verb, path);
    }
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&&) = delete;
    int fd() const { return fd_; }

    // Closes the file and reports a failure: some file systems (NFS, a full quota) tell of
    // a failed write only here.
    void closeAfterWriting(const std::string& path) {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 && errno != EINTR) FailErrno("write", path);
    }

  private:
    int fd_;
};

// Opens a regular file for reading and refuses anything else. The open itself does not
// wait: without O_NONBLOCK, opening a FIFO blocks until some writer appears, and a device
// may block too, long before its type could be tested. O_NONBLOCK is cleared again once
// the file is known to be regular, so the reads behave as usual.
OpenFile OpenRegularFileToRead(const std::string& path, struct stat& status,
                               FinalLink link = FinalLink::Followed) {
    RequireFileName("read", path);
    const int noFollow = link == FinalLink::Refused ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (fd < 0 && errno == ELOOP && noFollow != 0) {
        Fail("read", path, "it is a symbolic link, which is not followed");
    }
    if (fd < 0) FailErrno("read", path);
    OpenFile file(fd);
    if (::fstat(file.fd(), &status) != 0) FailErrno("read", path);
    if (!S_ISREG(status.st_mode)) Fail("read", path, "not a regular file");
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        FailErrno("read", path);
    }
    return file;
}

// Reads until `count` bytes or the end of the file; returns how many were read.
std::size_t ReadUpTo(int fd, std::uint8_t* out, std::size_t count, const std::string& path) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, out + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailErrno("read", path);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) FailErrno("write", path);
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileUpTo(const std::string& path, std::size_t maxSize,
                                                      FinalLink link) {
    struct stat status {};
    const OpenFile file = OpenRegularFileToRead(path, status, link);
    if (static_cast<std::uint64_t>(status.st_size) > maxSize) return std::nullopt;
    // One byte more than the file held when it was opened shows a file that grew meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
    bytes.resize(ReadUpTo(file.fd(), bytes.data(), bytes.size(), path));
    if (bytes.size() > static_cast<std::size_t>(status.st_size)) {
        // It grew while it was read: what it holds now decides.
        if (bytes.size() > maxSize) return std::nullopt;
        std::vector<std::uint8_t> more(maxSize + 1 - bytes.size());
        more.resize(ReadUpTo(file.fd(), more.data(), more.size(), path));
        bytes.insert(bytes.end(), more.begin(), more.end());
        if (bytes.size() > maxSize) return std::nullopt;
    }
    return bytes;
}

// The bytes come in blocks, joined once the end is seen: an input costs memory as it is
// long, not as long as it may be, and each block goes as soon as it is joined.
std::optional<std::vector<std::uint8_t>> ReadDescriptorUpTo(int fd, std::size_t maxSize,
                                                            const std::string& name) {
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const std::size_t limit = maxSize + 1;  // the byte past maxSize tells a longer input
    std::vector<std::vector<std::uint8_t>> blocks;
    std::size_t total = 0;
    bool ended = false;
    while (!ended && total < limit) {
        std::vector<std::uint8_t>& block = blocks.emplace_back(std::min(kBlock, limit - total));
        const std::size_t got = ReadUpTo(fd, block.data(), block.size(), name);
        ended = got < block.size();
        block.resize(got);
        total += got;
    }
    if (total > maxSize) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(total);
    for (std::vector<std::uint8_t>& block : blocks) {
        bytes.insert(bytes.end(), block.begin(), block.end());
        std::vector<std::uint8_t>().swap(block);
    }
    return bytes;
}

std::optional<std::size_t> ReadFileInto(const std::string& path, std::span<std::uint8_t> buffer) {
    struct stat status {};
    const OpenFile file = OpenRegularFileToRead(path, status);
    if (static_cast<std::uint64_t>(status.st_size) > buffer.size()) return std::nullopt;
    const std::size_t size = ReadUpTo(file.fd(), buffer.data(), buffer.size(), path);
    std::uint8_t beyond = 0;
    if (size == buffer.size() && ReadUpTo(file.fd(), &beyond, 1, path) != 0) return std::nullopt;
    return size;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    struct stat status {};
    const OpenFile file = OpenRegularFileToRead(path, status);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    bytes.resize(ReadUpTo(file.fd(), bytes.data(), bytes.size(), path));
    return bytes;
}

std::vector<std::uint8_t> ReadFileRange(const std::string& path, std::uint64_t offset,
                                        std::size_t count) {
    struct stat status {};
    const OpenFile file = OpenRegularFileToRead(path, status);
    if (::lseek(file.fd(), static_cast<off_t>(offset), SEEK_SET) < 0) FailErrno("read", path);
    std::vector<std::uint8_t> bytes(count);
    const std::size_t got = ReadUpTo(file.fd(), bytes.data(), count, path);
    if (got != count) {
        Fail("read", path,
             std::to_string(count) + " bytes needed from offset " + std::to_string(offset) +
                 ", only " + std::to_string(got) + " there");
    }
    return bytes;
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode) {
    RequireFileName("write", path);
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, "create", mode);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) FailErrno("create", path);
    // The mode is for the files this creates or replaces: an output named by the user that
    // is a device or a FIFO (/dev/stdout, /dev/full) keeps its own, also when we may chmod it.
    if (S_ISREG(status.st_mode) && ::fchmod(file.fd(), mode) != 0) FailErrno("create", path);
    WriteAll(file.fd(), bytes, path);
    file.closeAfterWriting(path);
}

void WriteToDevice(const std::string& path, const struct stat& expected,
                   std::span<const std::uint8_t> bytes) {
    OpenFile file(path, O_WRONLY | O_NOCTTY, "write");
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) FailErrno("write", path);
    if (status.st_dev != expected.st_dev || status.st_ino != expected.st_ino) {
        Fail("write", path, "it was replaced while being opened; nothing was written");
    }
    WriteAll(file.fd(), bytes, path);
    file.closeAfterWriting(path);
}

}  // namespace velmora
