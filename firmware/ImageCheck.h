// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"

namespace velmora::firmware {

// What every firmware image of these receivers carries: the bootloader chunk's name,
// the start of its version and the start of the main code chunk's name.
inline constexpr BytesAt kBootloaderName = InChunk(kBootloaderChunkAt, kChunkNameAt, "bootloader");
inline constexpr BytesAt kSmtVersion{kSmtVersionAt, "SMT"};
inline constexpr BytesAt kMainCodeName{kMainCodeNameAt, "maincode"};
inline constexpr std::array<BytesAt, 3> kImageSignatures{kBootloaderName, kSmtVersion,
                                                         kMainCodeName};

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
