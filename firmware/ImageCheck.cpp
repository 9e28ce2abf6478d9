#include "firmware/ImageCheck.h"

#include <algorithm>

namespace velmora::firmware {

bool HasBytes(const Image& image, const Signature& signature) {
    const std::size_t end = std::size_t{signature.at} + signature.bytes.size();
    if (end > image.ImageBuffer.size()) return false;
    return std::equal(signature.bytes.begin(), signature.bytes.end(),
                      image.ImageBuffer.begin() + signature.at,
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

bool HasBootloaderAndMainCode(const Image& image) {
    return HasBytes(image, kBootloaderName) && HasBytes(image, kMainCodeName);
}

bool IsMaincodeCS(const Image& image) {
    return HasBytes(image, {kMainCodeName.at, "maincodeCS"});
}

bool ImageCheck(const Image& image) {
    return std::all_of(kImageSignatures.begin(), kImageSignatures.end(),
                       [&](const Signature& signature) { return HasBytes(image, signature); });
}

}  // namespace velmora::firmware
