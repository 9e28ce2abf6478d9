#include "firmware/ImageBuffer.h"

#include <algorithm>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::firmware {

std::vector<std::uint8_t> ReadFirmwareFile(const std::string& fileName) {
    auto bytes = ReadFileUpTo(fileName, ImageCapacity);
    if (!bytes) {
        throw Error("Cannot read " + fileName + ": the file is larger than " +
                    std::to_string(ImageCapacity) + " bytes, the most a firmware image can hold");
    }
    return std::move(*bytes);
}

void LoadImage(Image& image, const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = ReadFirmwareFile(fileName);
    std::copy(bytes.begin(), bytes.end(), image.ImageBuffer.begin());
    std::fill(image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(bytes.size()),
              image.ImageBuffer.end(), std::uint8_t{0});
    image.ImageLength = static_cast<std::uint32_t>(bytes.size());
}

}  // namespace velmora::firmware
