// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "brandgui/GuiKinds.h"
#include "common/TableLookup.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {

// Header values shared by every carried GUI chunk.
inline constexpr std::uint32_t kGuiChunkId = 0x0EF10100;
inline constexpr std::uint32_t kGuiChunkOffset = 0x00010000;
inline constexpr std::string_view kGuiChunkName = "ScriptGUI";

// Each package of the 0xF0000 layout holds its chunks in slots of the layout's GUI room,
// each chunk followed by zero bytes up to the slot's end.
inline constexpr std::uint32_t kGuiSlotSize = firmware::GuiLayoutOf(Layout::F0000).room;

// The two packages of ready-made GUI chunks, one per layout, by the name of the resource
// that carries them; payloadSize excludes the resource's 96-byte prefix.
struct GuiPackage {
    Layout layout;
    std::string_view resourceName;
    std::uint32_t payloadSize;
};

inline constexpr std::array<GuiPackage, 2> kGuiPackages{{
    {Layout::F0000, "versionhi", 261'968},
    {Layout::A0000, "versionh", 286'260},
}};

constexpr const GuiPackage& GuiPackageOf(Layout layout) {
    return RowWhere(kGuiPackages, [layout](const GuiPackage& row) { return row.layout == layout; });
}

// One carried GUI chunk: where it lies in its package, how many bytes a replacement copies
// from there, the header values and data size it has, and how the status line reads once
// it is installed.
struct GuiChunk {
    Layout layout;
    Brand brand;
    std::string_view resourceName;  // the package that carries the chunk
    std::uint32_t slotOffset;
    std::uint32_t byteCount;
    std::uint32_t Length;
    std::uint32_t CRC;
    std::string_view Version;
    std::string_view Date;
    std::uint32_t inflatedSize;  // size of the inflated GUI data; 0 when stored uncompressed
    std::string_view dateLabel;  // what stands before the date in the status line after it
};

constexpr std::uint64_t ChunkSize(const GuiChunk& chunk) {
    return firmware::ChunkSize(chunk.Length);
}

// In package order: the 0xA0000 layout's chunks lie back to back, the 0xF0000 layout's
// chunks each open a slot.
inline constexpr std::array<GuiChunk, 9> kGuiChunks{{
    {Layout::A0000, Brand::Fte, "versionh", 0, 50'456, 0xC508, 0x5B3BBCEF, "1.0.0", "2006-8-31", 0,
     "  Date = "},
    {Layout::A0000, Brand::DigiClass, "versionh", 50'456, 62'376, 0xF398, 0x371D1BDC, "1.0.0",
     "2007-3-22", 0, "  Date = "},
    {Layout::A0000, Brand::Condor, "versionh", 112'832, 48'320, 0xBCB0, 0xD7CFCADF, "1.0.0",
     "2007-2-13", 0, "  Date = "},
    {Layout::A0000, Brand::Starnet, "versionh", 161'152, 60'344, 0xEBA8, 0xF9B1E0F0, "1.0.0",
     "2007-2-13", 0, "  Date = "},
    {Layout::A0000, Brand::Starsat, "versionh", 221'496, 64'764, 0xFCEC, 0xF68191FC, "1.0.0",
     "2006-7-11", 0, "  Date = "},
    {Layout::F0000, Brand::Condor, "versionhi", 0, kGuiSlotSize, 0x660F, 0x568C10F5, "1.0.0",
     "2007-07-09", 57'864, " = Date = "},
    {Layout::F0000, Brand::DigiClass, "versionhi", kGuiSlotSize, kGuiSlotSize, 0x8A44, 0x28EBAA4A,
     "1.0.0", "2007-07-09", 71'092, "  Date = "},
    {Layout::F0000, Brand::Fte, "versionhi", 2 * kGuiSlotSize, kGuiSlotSize, 0x78FC, 0xB2D93A76,
     "0.0.0", "2007-07-09", 73'104, "  Date = "},
    {Layout::F0000, Brand::Starsat, "versionhi", 3 * kGuiSlotSize, kGuiSlotSize, 0x838D, 0x0BFD44F6,
     "1.0.0", "2007-07-09", 74'404, " = Date = "},
}};

// The carried chunk of a brand in a layout; null when the layout offers no such brand.
constexpr const GuiChunk* FindGuiChunk(Layout layout, Brand brand) {
    for (const GuiChunk& chunk : kGuiChunks) {
        if (chunk.layout == layout && chunk.brand == brand) return &chunk;
    }
    return nullptr;
}

// The carried chunk of a brand in a layout, found while the program is built: asking for a
// brand the layout does not offer stops the build.
consteval const GuiChunk& GuiSlotOf(Layout layout, Brand brand) {
    return RowWhere(kGuiChunks, [=](const GuiChunk& row) {
        return row.layout == layout && row.brand == brand;
    });
}

// Every package is exactly filled by its chunks' byte counts, taken in table order; a
// chunk fits its byte count; only the 0xF0000 layout is slotted and compressed.
constexpr bool PackagesMatchTheirChunks() {
    for (const GuiPackage& package : kGuiPackages) {
        std::uint32_t at = 0;
        for (const GuiChunk& chunk : kGuiChunks) {
            if (chunk.resourceName != package.resourceName) continue;
            const bool slotted = package.layout == Layout::F0000;
            if (chunk.layout != package.layout || chunk.slotOffset != at ||
                chunk.byteCount != (slotted ? kGuiSlotSize : ChunkSize(chunk)) ||
                ChunkSize(chunk) > chunk.byteCount || (chunk.inflatedSize != 0) != slotted) {
                return false;
            }
            at += chunk.byteCount;
        }
        if (at != package.payloadSize) return false;
    }
    return true;
}
static_assert(PackagesMatchTheirChunks());

}  // namespace velmora::brandgui
