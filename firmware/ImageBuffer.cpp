#include "firmware/ImageBuffer.h"

#include <algorithm>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::firmware {

void LoadImage(Image& image, const std::string& fileName) {
    const auto bytes = ReadFileUpTo(fileName, ImageCapacity);
    if (!bytes) {
        throw Error("Cannot read " + fileName + ": the file is larger than " +
                    std::to_string(ImageCapacity) + " bytes, the most a firmware image can hold");
    }
    std::copy(bytes->begin(), bytes->end(), image.ImageBuffer.begin());
    std::fill(image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(bytes->size()),
              image.ImageBuffer.end(), std::uint8_t{0});
    image.ImageLength = static_cast<std::uint32_t>(bytes->size());
}

}  // namespace velmora::firmware
