// SPDX-License-Identifier: GPL-3.0-or-later
#include "payloads/ResourceImage.h"

#include <algorithm>
#include <string>

#include "common/AsciiText.h"
#include "common/Error.h"

namespace velmora::payloads {
const ResourceImage* FindResource(std::span<const ResourceImage> resources, std::string_view type,
                                  std::string_view name) {
    // The first match in the span's order wins. The returned pointer refers to the caller's own
    // element, so it is valid only as long as that storage.
    const auto found = std::ranges::find_if(resources, [&](const ResourceImage& resource) {
        return EqualsIgnoringAsciiCase(resource.type, type) &&
               EqualsIgnoringAsciiCase(resource.name, name);
    });
    return found == resources.end() ? nullptr : &*found;
}

const ResourceImage& RequireResource(std::span<const ResourceImage> resources,
                                     std::string_view name) {
    // A resource with the right name but another type counts as missing here.
    const ResourceImage* resource = FindResource(resources, kResourceType, name);
    if (resource == nullptr) {
        throw Error("The program carries no resource \"" + std::string(name) + "\" of type " +
                    std::string(kResourceType));
    }
    return *resource;
}

std::vector<std::uint8_t> MakeResourceImage(std::span<const std::uint8_t> payload) {
    // The image gets its full size first because both copies write into existing elements: 100
    // payload bytes give 196, an empty payload 96. The prefix is the same for every payload, so
    // the size recorded in it does not follow the payload.
    std::vector<std::uint8_t> image(kResourcePrefixSize + payload.size());
    std::ranges::copy(kResourcePrefix, image.begin());
    std::ranges::copy(payload, image.begin() + kResourcePrefixSize);
    return image;
}

}  // namespace velmora::payloads
