#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmora::payloads {

// Writes beside the target and renames it into place, so that a failed build step never
// leaves a half-written payload that the next build would take as up to date. Raises
// velmora::Error with the file name and the system's reason.
void WritePayloadFile(const std::string& fileName, std::span<const std::uint8_t> bytes);

}  // namespace velmora::payloads
