// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::payloads {

inline constexpr std::size_t kResourcePrefixSize = 96;
inline constexpr std::string_view kResourceType = "EXEFILE";

// Every carried payload is stored behind the same 96 bytes: the two entry headers of a
// compiled resource file (an empty entry, then one "EXEFILE" entry named "VERSIONHIA" of
// 177,391 bytes, language 0x040C). Readers skip them and copy the count they know.
inline constexpr std::array<std::uint8_t, kResourcePrefixSize> kResourcePrefix = [] {
    std::array<std::uint8_t, kResourcePrefixSize> prefix{};
    std::size_t at = 0;
    const auto u16 = [&](std::uint16_t value) {
        prefix[at++] = static_cast<std::uint8_t>(value);
        prefix[at++] = static_cast<std::uint8_t>(value >> 8);
    };
    const auto u32 = [&](std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    };
    const auto utf16 = [&](std::string_view text) {
        for (const char c : text) u16(static_cast<std::uint8_t>(c));
        u16(0);
    };
    // The empty entry.
    u32(0), u32(32), u16(0xFFFF), u16(0), u16(0xFFFF), u16(0);
    u32(0), u16(0), u16(0), u32(0), u32(0);
    // The real entry's header.
    u32(177'391), u32(64);
    utf16("EXEFILE");
    utf16("VERSIONHIA");
    u16(0);  // alignment to four bytes
    u32(0), u16(0x0030), u16(0x040C), u32(0), u32(0);
    return prefix;
}();

// One resource compiled into the program: its stored name (upper case), type and image.
struct ResourceImage {
    std::string_view name;
    std::string_view type;
    std::span<const std::uint8_t> image;  // kResourcePrefix followed by the payload

    std::span<const std::uint8_t> payload() const {
        return image.size() < kResourcePrefixSize ? std::span<const std::uint8_t>{}
                                                  : image.subspan(kResourcePrefixSize);
    }
};

// The resource of this type and name, names compared without regard to ASCII case;
// null when there is none.
const ResourceImage* FindResource(std::span<const ResourceImage> resources, std::string_view type,
                                  std::string_view name);

// The carried resource of kResourceType with this name; velmora::Error naming it when the
// program carries none.
const ResourceImage& RequireResource(std::span<const ResourceImage> resources,
                                     std::string_view name);

std::vector<std::uint8_t> MakeResourceImage(std::span<const std::uint8_t> payload);

}  // namespace velmora::payloads
