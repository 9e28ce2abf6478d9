#include "firmware/ImageBuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/Error.h"

namespace velmora::firmware {
namespace {

[[noreturn]] void failReading(const std::string& fileName, const std::string& reason) {
    throw Error("Cannot read " + fileName + ": " + reason);
}

[[noreturn]] void failTooLarge(const std::string& fileName) {
    failReading(fileName, "the file is larger than " + std::to_string(ImageCapacity) +
                              " bytes, the most a firmware image can hold");
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The size is checked before anything is read; reading one byte more than fits also
// catches a file that grew past the limit after it was measured.
std::vector<std::uint8_t> readAtMostCapacity(const std::string& fileName) {
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) failReading(fileName, std::strerror(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) failReading(fileName, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) failReading(fileName, "not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > ImageCapacity) failTooLarge(fileName);

    std::vector<std::uint8_t> bytes(ImageCapacity + 1);
    std::size_t count = 0;
    while (count < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + count, bytes.size() - count);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failReading(fileName, std::strerror(errno));
        if (got == 0) break;
        count += static_cast<std::size_t>(got);
    }
    if (count > ImageCapacity) failTooLarge(fileName);
    bytes.resize(count);
    return bytes;
}

}  // namespace

void LoadImage(Image& image, const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = readAtMostCapacity(fileName);
    std::copy(bytes.begin(), bytes.end(), image.ImageBuffer.begin());
    std::fill(image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(bytes.size()),
              image.ImageBuffer.end(), std::uint8_t{0});
    image.ImageLength = static_cast<std::uint32_t>(bytes.size());
}

}  // namespace velmora::firmware
