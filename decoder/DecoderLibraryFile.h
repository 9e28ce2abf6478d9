// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "mpeg2lib/Mpeg2LibFile.h"
#include "payloads/ResourceImage.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::decoder {

// The carried decoder library: resource "versiond", unpacked through the scratch file
// "SET.nnb" into the scratch file "mpeg2lib.dll". Its size is the one the build pads the
// library to.
inline constexpr std::string_view kDecoderLibraryResource = "versiond";
inline constexpr std::string_view kDecoderLibraryFirstScratch = "SET.nnb";
inline constexpr std::uint32_t kDecoderLibrarySize = MPEG2LIB_CARRIED_SIZE;

// Writes the decoder library into the scratch directory, as start-up does before it
// creates the decoder facade, and returns the file's path. The library is written under a
// scratch name of this process's own and then renamed over "mpeg2lib.dll", so a process
// that has the older file loaded keeps its bytes intact, and a process that loads the
// library meanwhile finds either the older file or the whole new one. Older copies spelled
// in another case are removed, leaving exactly "mpeg2lib.dll". Raises velmora::Error when
// the resource is missing or a file cannot be written or renamed; an older
// "mpeg2lib.dll" is then left as it was.
std::string UnpackDecoderLibrary(const scratch::Scratch& scratch,
                                 std::span<const payloads::ResourceImage> resources);

}  // namespace velmora::decoder
