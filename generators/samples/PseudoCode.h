// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::samples {

// Deterministic bytes that stand in for machine code and data: the same size and seed
// text always give the same bytes, so the sample images are reproducible.
std::vector<std::uint8_t> PseudoCode(std::size_t size, std::string_view seedText);

}  // namespace velmora::samples
