// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "mpeg2lib/Mpeg2LibFile.h"

namespace velmora::decoder {

// Where the decoder facade keeps each entry point of the decoder library, one slot per
// name, named as the library exports it.
struct DecoderEntryPoints {
#define VELMORA_DECODER_SLOT(name) void* name = nullptr;
    MPEG2LIB_ENTRY_POINTS(VELMORA_DECODER_SLOT)
#undef VELMORA_DECODER_SLOT
};

struct DecoderEntryPoint {
    std::string_view name;  // exported name
    void* DecoderEntryPoints::*slot;
};

// Every entry point the library must export, in the order they are looked up, each with
// the slot it fills. A library that lacks any one of them is not used, even one the
// program never calls. The names are the ones the build makes the library export.
inline constexpr std::array kDecoderEntryPoints{
#define VELMORA_DECODER_ENTRY_POINT(name) DecoderEntryPoint{#name, &DecoderEntryPoints::name},
    MPEG2LIB_ENTRY_POINTS(VELMORA_DECODER_ENTRY_POINT)
#undef VELMORA_DECODER_ENTRY_POINT
};

}  // namespace velmora::decoder
