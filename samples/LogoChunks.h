#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "viewer/LogoTargets.h"

namespace velmora::samples {

// The logo chunks of the receivers' flash images. Each holds one MPEG-2 still right
// behind its header; the still may fill at most `sizeLimit` bytes of its window.
struct LogoChunk {
    std::uint32_t id;
    std::string_view name;  // also the name of the still the build encodes for it
    std::uint32_t at;
    std::uint32_t sizeLimit;
};

inline constexpr std::array<LogoChunk, 3> LogoChunks{{
    {0x02FD0100, "bootlogo", viewer::LogoTargetOf(viewer::Logo::Boot).chunkOffset, 32'572},
    {0x03FC0100, "radiologo", viewer::LogoTargetOf(viewer::Logo::Radio).chunkOffset, 32'572},
    {0x04FB0100, "radioback", viewer::LogoTargetOf(viewer::Logo::RadioBackground).chunkOffset,
     54'000},
}};

// Images with the GUI at 0xF0000 carry a boot logo and a radio logo; images with the GUI
// at 0xA0000 carry the radio background instead.
inline constexpr std::span<const LogoChunk> F0000LayoutLogos = std::span(LogoChunks).first(2);
inline constexpr std::span<const LogoChunk> A0000LayoutLogos = std::span(LogoChunks).last(1);

}  // namespace velmora::samples
