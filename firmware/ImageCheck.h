#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

struct Signature {
    std::uint32_t at;
    std::string_view bytes;
};

// What every firmware image of these receivers carries: the bootloader chunk's name,
// the start of its version and the start of the main code chunk's name.
inline constexpr std::array<Signature, 3> kImageSignatures{{
    {0x10, "bootloader"},
    {0x20, "SMT"},
    {0x10010, "maincode"},
}};

bool HasBytes(const Image& image, const Signature& signature);

// True when the image carries all kImageSignatures; the commands that need a real
// firmware image are offered only then.
bool ImageCheck(const Image& image);

}  // namespace velmora::firmware
