// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageBuffer.h"

#include <algorithm>
#include <optional>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::firmware {
namespace {

[[noreturn]] void RefuseLargerFile(const std::string& fileName) {
    throw Error("Cannot read " + fileName + ": the file is larger than " +
                std::to_string(ImageCapacity) + " bytes, the most a firmware image can hold");
}

// The whole file into the front of `buffer`, returning its size; a file larger than a
// firmware image is refused.
std::uint32_t ReadFirmwareInto(ImageBytes& buffer, const std::string& fileName) {
    const std::optional<std::size_t> length = ReadFileInto(fileName, buffer);
    if (!length) RefuseLargerFile(fileName);
    return static_cast<std::uint32_t>(*length);
}

}  // namespace

std::vector<std::uint8_t> ReadFirmwareFile(const std::string& fileName) {
    auto bytes = ReadFileUpTo(fileName, ImageCapacity);
    if (!bytes) RefuseLargerFile(fileName);
    return std::move(*bytes);
}

std::vector<std::uint8_t> ReadFirmwareDescriptor(int fd, const std::string& name) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadDescriptorUpTo(fd, ImageCapacity, name);
    if (!bytes) RefuseLargerFile(name);
    return std::move(*bytes);
}

void LoadImageBytes(Image& image, std::span<const std::uint8_t> fileBytes) {
    if (fileBytes.size() > ImageCapacity) {
        throw Error("A firmware image holds at most " + std::to_string(ImageCapacity) +
                    " bytes, not " + std::to_string(fileBytes.size()));
    }
    std::copy(fileBytes.begin(), fileBytes.end(), image.ImageBuffer.begin());
    std::fill(image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(fileBytes.size()),
              image.ImageBuffer.end(), std::uint8_t{0});
    image.ImageLength = static_cast<std::uint32_t>(fileBytes.size());
}

void LoadImage(Image& image, const std::string& fileName) {
    // The file goes into a buffer of its own first, so that a failing read leaves the image
    // as it was.
    ImageBytes loaded(ImageCapacity);
    LoadImageBytes(image, std::span(loaded).first(ReadFirmwareInto(loaded, fileName)));
}

Image ImageOfFile(const std::string& fileName) {
    // A new image has nothing to keep should the read fail: the file goes straight into its
    // buffer, whose rest is zero already. One 2 MiB buffer and copy fewer than LoadImage
    // takes, a good part of a short command such as velmora-cli verify.
    Image image;
    image.ImageLength = ReadFirmwareInto(image.ImageBuffer, fileName);
    image.CurrentFirmwareFile = fileName;
    return image;
}

Image ImageOfBytes(std::span<const std::uint8_t> fileBytes, const std::string& name) {
    Image image;
    LoadImageBytes(image, fileBytes);
    image.CurrentFirmwareFile = name;
    return image;
}

}  // namespace velmora::firmware
