// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::payloads {

// The stand-in GUI data: a made-up "TMS" menu resource as a receiver might hold it. All
// numbers are big-endian.
//   0    01 54 4D 53, then the data size
//   8    build tag: eight free bytes, where the uncompressed layout tunes its chunk CRC
//   16   palette: 128 entries of Y, Cb, Cr and blend, each byte 16..235
//   528  section directory: offset and size of the strings, the widgets and the bitmaps
//   552  the three sections
inline constexpr std::size_t kGuiDataBuildTagAt = 8;
inline constexpr std::size_t kGuiDataBuildTagSize = 8;
inline constexpr std::size_t kGuiDataPaletteEnd = 528;

struct GuiDataRecipe {
    std::size_t size;
    std::uint64_t seed;   // picks strings, widgets and bitmap runs
    std::uint32_t noise;  // share of bitmap pixels scattered at random, in units of 2^-32
};

// The same recipe always gives the same bytes; more noise only scatters more pixels, so
// the data compresses worse the higher the noise.
std::vector<std::uint8_t> MakeGuiData(const GuiDataRecipe& recipe);

}  // namespace velmora::payloads
