#include "firmware/ImageBuffer.h"

#include <optional>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::firmware {
namespace {

[[noreturn]] void RefuseLargerFile(const std::string& fileName) {
    throw Error("Cannot read " + fileName + ": the file is larger than " +
                std::to_string(ImageCapacity) + " bytes, the most a firmware image can hold");
}

}  // namespace

std::vector<std::uint8_t> ReadFirmwareFile(const std::string& fileName) {
    auto bytes = ReadFileUpTo(fileName, ImageCapacity);
    if (!bytes) RefuseLargerFile(fileName);
    return std::move(*bytes);
}

void LoadImage(Image& image, const std::string& fileName) {
    // The file goes into a cleared buffer of its own first, so that a failing read leaves
    // the image as it was.
    ImageBytes loaded(ImageCapacity);
    const std::optional<std::size_t> length = ReadFileInto(fileName, loaded);
    if (!length) RefuseLargerFile(fileName);
    image.ImageBuffer.assign(loaded.begin(), loaded.end());
    image.ImageLength = static_cast<std::uint32_t>(*length);
}

}  // namespace velmora::firmware
