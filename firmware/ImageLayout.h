// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/TableLookup.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {

// Where the chunks of a firmware image of these receivers lie, and the bytes the commands
// read at fixed places. Every other folder takes these places from here.

// Bytes an image holds at a fixed place when a rule holds: a name, a version, a brand mark.
struct BytesAt {
    std::uint32_t at;
    std::string_view bytes;
};

// Whether `bytes` hold the place's bytes; bytes too short to reach the place do not.
constexpr bool HasBytes(std::span<const std::uint8_t> bytes, const BytesAt& place) {
    if (place.at > bytes.size() || bytes.size() - place.at < place.bytes.size()) return false;
    return std::equal(place.bytes.begin(), place.bytes.end(), bytes.begin() + place.at,
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

inline bool HasBytes(const Image& image, const BytesAt& place) {
    return HasBytes(std::span<const std::uint8_t>(image.ImageBuffer), place);
}

// The chunk at `chunkAt` plus `inChunk` (header included), holding `bytes`.
constexpr BytesAt InChunk(std::uint32_t chunkAt, std::uint32_t inChunk, std::string_view bytes) {
    return {chunkAt + inChunk, bytes};
}

// The first chunks every image has: the bootloader, whose Version opens with its SMT
// version, and the main code.
inline constexpr std::uint32_t kBootloaderChunkAt = 0;
inline constexpr std::uint32_t kMainCodeChunkAt = 0x10000;
inline constexpr std::uint32_t kSmtVersionAt = kBootloaderChunkAt + kChunkVersionAt;
inline constexpr std::uint32_t kMainCodeNameAt = kMainCodeChunkAt + kChunkNameAt;

// The logo chunks. The radio background belongs to the 0xA0000 layout, where it ends the
// GUI's room; the boot and radio logos to the 0xF0000 layout.
inline constexpr std::uint32_t kRadioBackgroundChunkAt = 0xB0000;
inline constexpr std::uint32_t kBootLogoChunkAt = 0x100000;
inline constexpr std::uint32_t kRadioLogoChunkAt = 0x108000;

// Where an image keeps its GUI chunk: at 0xA0000 (uncompressed GUI data) or at 0xF0000
// (GUI data as a zlib stream).
enum class Layout { A0000, F0000 };

// Each GUI layout's chunk place and room: the bytes its GUI chunk may span, zero bytes
// behind a shorter chunk included. The 0xF0000 room ends at 0xFFFD3, as a carried slot
// does; the 0xA0000 room ends where the radio background begins.
struct GuiLayoutPlace {
    Layout layout;
    std::uint32_t chunkAt;
    std::uint32_t room;
    std::string_view name;  // as messages and velmora-cli name the layout
};

inline constexpr std::array<GuiLayoutPlace, 2> kGuiLayouts{{
    {Layout::A0000, 0xA0000, kRadioBackgroundChunkAt - 0xA0000, "0xA0000"},
    {Layout::F0000, 0xF0000, 65'492, "0xF0000"},
}};

// An image uses a layout when its GUI chunk's name there begins with this.
inline constexpr std::string_view kGuiLayoutMark = "Script";

constexpr const GuiLayoutPlace& GuiLayoutOf(Layout layout) {
    return RowWhere(kGuiLayouts,
                    [layout](const GuiLayoutPlace& row) { return row.layout == layout; });
}

constexpr std::uint32_t GuiChunkAt(Layout layout) {
    return GuiLayoutOf(layout).chunkAt;
}

constexpr std::string_view LayoutName(Layout layout) {
    return GuiLayoutOf(layout).name;
}

// The layout's GUI chunk at `inChunk` (header included), holding `bytes`.
consteval BytesAt InGuiChunk(Layout layout, std::uint32_t inChunk, std::string_view bytes) {
    return InChunk(GuiChunkAt(layout), inChunk, bytes);
}

// Whether the image uses the layout: its GUI chunk's name there begins with kGuiLayoutMark.
inline bool UsesLayout(const Image& image, Layout layout) {
    return HasBytes(image, InChunk(GuiChunkAt(layout), kChunkNameAt, kGuiLayoutMark));
}

}  // namespace velmora::firmware
