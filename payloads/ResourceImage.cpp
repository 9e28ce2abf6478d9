#include "payloads/ResourceImage.h"

#include <algorithm>

namespace velmora::payloads {
namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const ResourceImage* FindResource(std::span<const ResourceImage> resources, std::string_view type,
                                  std::string_view name) {
    const auto found = std::ranges::find_if(resources, [&](const ResourceImage& resource) {
        return SameIgnoringAsciiCase(resource.type, type) &&
               SameIgnoringAsciiCase(resource.name, name);
    });
    return found == resources.end() ? nullptr : &*found;
}

std::vector<std::uint8_t> MakeResourceImage(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> image(ResourcePrefixSize + payload.size());
    std::ranges::copy(ResourcePrefix, image.begin());
    std::ranges::copy(payload, image.begin() + ResourcePrefixSize);
    return image;
}

}  // namespace velmora::payloads
