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
inline constexpr Signature kBootloaderName{0x10, "bootloader"};
inline constexpr Signature kSmtVersion{0x20, "SMT"};
inline constexpr Signature kMainCodeName{0x10010, "maincode"};
inline constexpr std::array<Signature, 3> kImageSignatures{kBootloaderName, kSmtVersion,
                                                           kMainCodeName};

bool HasBytes(const Image& image, const Signature& signature);

// The bootloader's and the main code's names, which Gui and Logo test before they do
// anything (the version "SMT" aside).
bool HasBootloaderAndMainCode(const Image& image);

// A main code named "maincodeCS": Gui offers no GUI for such images yet ("Coming soon..."),
// the logo view shows their boot logo.
bool IsMaincodeCS(const Image& image);

// True when the image carries all kImageSignatures; the commands that need a real
// firmware image are offered only then.
bool ImageCheck(const Image& image);

}  // namespace velmora::firmware
