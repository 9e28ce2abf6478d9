// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

// Firmware images store their numbers big-endian: the most significant byte first. The
// caller makes sure the bytes are there.

constexpr std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                      std::size_t width = 4) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[at + i];
    return value;
}

constexpr void WriteBigEndian(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value,
                              std::size_t width = 4) {
    for (std::size_t i = width; i-- > 0; value >>= 8) {
        bytes[at + i] = static_cast<std::uint8_t>(value);
    }
}

// Other formats (an encoder's statistics, say) store theirs little-endian: the least
// significant byte first.
constexpr std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                         std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

}  // namespace velmora
