#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "payloads/ResourceImage.h"

namespace velmora::viewer {

// The carried decoder library: resource "versiond", unpacked through the scratch file
// "SET.nnb" into the scratch file "mpeg2lib.dll".
inline constexpr std::string_view DecoderLibraryResource = "versiond";
inline constexpr std::string_view DecoderLibraryFirstScratch = "SET.nnb";
inline constexpr std::uint32_t DecoderLibrarySize = 89'088;

// Writes the decoder library into the scratch directory, as start-up does before it
// creates the decoder facade, and returns the file's path. Older copies are removed first
// rather than overwritten, so a program that still has one loaded keeps it intact.
// Raises velmora::Error when the resource is missing or a file cannot be written.
std::string UnpackDecoderLibrary(std::span<const payloads::ResourceImage> resources);

}  // namespace velmora::viewer
