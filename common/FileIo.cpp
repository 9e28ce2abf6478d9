#include "common/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Error.h"

namespace velmora {
namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
    throw Error(std::string("Cannot ") + verb + " " + path + ": " + reason);
}

class OpenFile {
  public:
    OpenFile(const std::string& path, int flags, const char* verb, mode_t mode = 0)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (fd_ < 0) Fail(verb, path, std::strerror(errno));
    }
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Reads until `count` bytes or the end of the file; returns how many were read.
std::size_t ReadUpTo(int fd, std::uint8_t* out, std::size_t count, const std::string& path) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, out + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("read", path, std::strerror(errno));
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
        if (put < 0) Fail("write", path, std::strerror(errno));
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileUpTo(const std::string& path,
                                                      std::size_t maxSize) {
    OpenFile file(path, O_RDONLY, "read");
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) Fail("read", path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) Fail("read", path, "not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > maxSize) return std::nullopt;
    std::vector<std::uint8_t> bytes(maxSize + 1);
    bytes.resize(ReadUpTo(file.fd(), bytes.data(), bytes.size(), path));
    if (bytes.size() > maxSize) return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    OpenFile file(path, O_RDONLY, "read");
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) Fail("read", path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) Fail("read", path, "not a regular file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    bytes.resize(ReadUpTo(file.fd(), bytes.data(), bytes.size(), path));
    return bytes;
}

std::vector<std::uint8_t> ReadFileRange(const std::string& path, std::uint64_t offset,
                                        std::size_t count) {
    OpenFile file(path, O_RDONLY, "read");
    if (::lseek(file.fd(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        Fail("read", path, std::strerror(errno));
    }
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
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC, "create", mode);
    if (::fchmod(file.fd(), mode) != 0) Fail("create", path, std::strerror(errno));
    WriteAll(file.fd(), bytes, path);
}

void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           mode_t mode) {
    std::string partial = path + ".XXXXXX";
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) Fail("write", path, std::strerror(errno));
    try {
        const OpenFile file(fd);
        if (::fchmod(fd, mode) != 0) Fail("create", partial, std::strerror(errno));
        WriteAll(fd, bytes, partial);
        if (::fsync(fd) != 0) Fail("write", partial, std::strerror(errno));
        if (::rename(partial.c_str(), path.c_str()) != 0)
            Fail("replace", path, std::strerror(errno));
    } catch (...) {
        ::unlink(partial.c_str());
        throw;
    }
}

}  // namespace velmora
