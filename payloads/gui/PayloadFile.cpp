/*
 * Writes a byte sequence through C stdio into a ".part" file that takes the target's name only
 * after a complete write; a failed write or rename removes it before the throw.
 */
#include "payloads/gui/PayloadFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/Error.h"

namespace velmora::payloads {

void WritePayloadFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    const std::string partName = fileName + ".part";
    std::FILE* file = std::fopen(partName.c_str(), "wb");
    if (file == nullptr) throw Error("Cannot create " + partName + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept now because fclose may overwrite errno.
    const int writeErrno = errno;
    // fclose comes first so that it runs after a short write too; it flushes the buffer, so a full
    // disk may show only here.
    if (std::fclose(file) != 0 || !written) {
        const int reason = written ? errno : writeErrno;
        std::remove(partName.c_str());
        throw Error("Cannot write " + partName + ": " + std::strerror(reason));
    }
    if (std::rename(partName.c_str(), fileName.c_str()) != 0) {
        const int reason = errno;
        std::remove(partName.c_str());
        throw Error("Cannot rename " + partName + " to " + fileName + ": " + std::strerror(reason));
    }
}

}  // namespace velmora::payloads
