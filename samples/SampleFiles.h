#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora::samples {

// The whole file; a file that cannot be read raises velmora::Error with the reason.
std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName);

// Writes beside the target and renames it into place, so that a failed build step never
// leaves a half-written file that the next build would take as up to date.
void WriteWholeFile(const std::string& fileName, std::span<const std::uint8_t> bytes);

}  // namespace velmora::samples
