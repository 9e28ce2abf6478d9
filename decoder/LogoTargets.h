// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/TableLookup.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"

namespace velmora::decoder {

enum class Logo { RadioBackground, Boot, Radio };

// A logo's MPEG-2 still opens with a sequence header.
inline constexpr std::array<std::uint8_t, 4> kSequenceHeaderCode{0x00, 0x00, 0x01, 0xB3};
// The code a whole MPEG-2 stream ends with.
inline constexpr std::array<std::uint8_t, 4> kSequenceEndCode{0x00, 0x00, 0x01, 0xB7};

// A logo marked with these bytes at payload offset 0x60 is not decoded.
inline constexpr std::string_view kLogoMarker = "TMPG";
inline constexpr std::uint32_t kLogoMarkerOffset = 0x60;

// A logo chunk of the firmware image. It holds one MPEG-2 still right behind its header:
// the logo view cuts bytesTaken bytes from payloadPosition whatever the chunk's length
// says, and a new picture may fill at most sizeLimit bytes of that window.
struct LogoTarget {
    Logo logo;
    firmware::Layout layout;  // the GUI layout whose images carry this logo
    std::uint32_t chunkId;
    std::string_view chunkName;
    std::uint32_t chunkOffset;
    std::uint32_t payloadPosition;
    std::uint32_t bytesTaken;
    std::uint32_t sizeLimit;
    std::string_view versionPrefix;  // what the version line opens with

    // Where the image is tested for kLogoMarker.
    constexpr std::uint32_t markerAt() const { return payloadPosition + kLogoMarkerOffset; }
};

// clang-format off
inline constexpr std::array<LogoTarget, 3> kLogoTargets{{
    // logo                layout                   id          name
    //   chunk                              payload
    //   taken   limit   version line prefix
    {Logo::RadioBackground, firmware::Layout::A0000, 0x04FB0100, "radioback",
       firmware::kRadioBackgroundChunkAt, 0xB0080,
       58'000, 54'000, " Radioback Version = "},
    {Logo::Boot,            firmware::Layout::F0000, 0x02FD0100, "bootlogo",
       firmware::kBootLogoChunkAt,        0x100080,
       32'628, 32'572, " logo Version = "},
    {Logo::Radio,           firmware::Layout::F0000, 0x03FC0100, "radiologo",
       firmware::kRadioLogoChunkAt,       0x108080,
       32'628, 32'572, " logo_radio Version = "},
}};
// clang-format on

// The still lies right behind the chunk's header.
static_assert(std::ranges::all_of(kLogoTargets, [](const LogoTarget& target) {
    return target.payloadPosition == target.chunkOffset + firmware::kChunkHeaderSize;
}));

constexpr const LogoTarget& LogoTargetOf(Logo logo) {
    return RowWhere(kLogoTargets, [logo](const LogoTarget& row) { return row.logo == logo; });
}

// Whether `bytes` hold kLogoMarker at `at`; bytes too short to hold it do not.
constexpr bool CarriesLogoMarker(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < kLogoMarker.size()) return false;
    for (std::size_t i = 0; i < kLogoMarker.size(); ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(kLogoMarker[i])) return false;
    }
    return true;
}

}  // namespace velmora::decoder
