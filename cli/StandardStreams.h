// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/ImageBuffer.h"

namespace velmora::cli {

// "-" as a file to read is standard input; as an output to write, standard output.
inline constexpr std::string_view kStandardStream = "-";

// The bytes of the firmware file FILE, or of standard input for "-": at most a firmware
// image's size (a larger input is refused after reading one byte past it).
// `in` is the descriptor of standard input.
std::vector<std::uint8_t> ReadInput(const std::string& file, int in);

// FILE (or standard input) opened as firmware::ImageOfFile opens a file.
firmware::Image ImageOfInput(const std::string& file, int in);

// Writes an output of the user's to OUT as WriteOutputFile does (never into the file
// `input` it came from), or for "-" to standard output.
void WriteOutput(const std::string& out, std::span<const std::uint8_t> bytes,
                 const std::string& input, std::ostream& standardOutput);

}  // namespace velmora::cli
