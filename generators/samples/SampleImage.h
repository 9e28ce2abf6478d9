// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "generators/samples/SampleLayouts.h"

namespace velmora::samples {

// The encoded stills by logo chunk name ("bootlogo", "radiologo", "radioback").
using EncodedStills = std::map<std::string_view, std::vector<std::uint8_t>>;

// The whole flash image of one sample: ImageCapacity bytes, erased flash (0xFF) wherever
// no chunk lies, every chunk with a valid CRC.
std::vector<std::uint8_t> BuildSampleImage(const SampleLayout& layout, const EncodedStills& stills);

}  // namespace velmora::samples
