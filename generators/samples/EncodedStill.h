// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::samples {

// The encoder's output for a logo chunk. Refused with velmora::Error, naming the file:
// a file that cannot be read, one that does not begin with a sequence header, one larger
// than sizeLimit, and one the logo view would not decode.
std::vector<std::uint8_t> ReadEncodedStill(const std::string& fileName, std::uint32_t sizeLimit);

}  // namespace velmora::samples
