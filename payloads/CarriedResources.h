#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::payloads {

// The payloads the program carries, by stored name, with their payload sizes.
struct CarriedResource {
    std::string_view name;
    std::uint32_t payloadSize;
};

inline constexpr std::array<CarriedResource, 4> CarriedResources{{
    {"VERSIOND", 89'088},     // decoder library
    {"VERSIONH", 286'260},    // GUI package of the 0xA0000 layout
    {"VERSIONHI", 261'968},   // GUI package of the 0xF0000 layout
    {"VERSIONHIA", 524'442},  // encoder toolchain image
}};

}  // namespace velmora::payloads
