#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::viewer {

enum class Logo { RadioBackground, Boot, Radio };

// A logo chunk of the firmware image. Its payload, an MPEG-2 still, is cut from the
// firmware file at payloadPosition, bytesTaken bytes whatever the chunk's length says.
struct LogoTarget {
    Logo logo;
    std::uint32_t chunkOffset;
    std::uint32_t payloadPosition;
    std::uint32_t bytesTaken;
    std::uint32_t markerAt;  // where the image is tested for LogoMarker
};

inline constexpr std::array<LogoTarget, 3> LogoTargets{{
    {Logo::RadioBackground, 0xB0000, 0xB0080, 58'000, 0xB00E0},
    {Logo::Boot, 0x100000, 0x100080, 32'628, 0x1000E0},
    {Logo::Radio, 0x108000, 0x108080, 32'628, 0x1080E0},
}};

// The rows are in the order of the Logo values.
static_assert([] {
    for (std::size_t row = 0; row < LogoTargets.size(); ++row) {
        if (LogoTargets[row].logo != static_cast<Logo>(row)) return false;
    }
    return true;
}());

constexpr const LogoTarget& LogoTargetOf(Logo logo) {
    return LogoTargets[static_cast<std::size_t>(logo)];
}

// A logo that carries these bytes at payload offset 0x60 is not decoded.
inline constexpr std::string_view LogoMarker = "TMPG";
inline constexpr std::uint32_t LogoMarkerOffset = 0x60;

// Whether `bytes` hold LogoMarker at `at`; bytes too short to hold it do not.
constexpr bool CarriesLogoMarker(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < LogoMarker.size()) return false;
    for (std::size_t i = 0; i < LogoMarker.size(); ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(LogoMarker[i])) return false;
    }
    return true;
}

}  // namespace velmora::viewer
