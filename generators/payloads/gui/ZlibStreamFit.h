// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::payloads {

// Makes the GUI data, marks in place, for a noise level (see GuiDataRecipe::noise).
using GuiDataMaker = std::function<std::vector<std::uint8_t>(std::uint32_t noise)>;

// A carried chunk's stream must end exactly at the chunk's end: picks the noise (coarse:
// how well the data compresses) and then the count of data bytes stored verbatim (fine:
// each one more adds about half a byte) so that ZlibStoredFront gives exactly streamSize
// bytes, storing at least minStored bytes. Deterministic; raises velmora::Error when no
// fit is found.
std::vector<std::uint8_t> FitZlibStream(const GuiDataMaker& makeData, std::size_t minStored,
                                        std::size_t streamSize);

}  // namespace velmora::payloads
