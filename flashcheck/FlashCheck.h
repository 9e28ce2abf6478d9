// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/Mpeg2Decoder.h"
#include "firmware/ImageBuffer.h"
#include "payloads/ResourceImage.h"

namespace velmora::flashcheck {

// One check of an image before it is flashed: its name ("crc", "chain", ...), whether it
// passed, and why, in words a user can act on.
struct FlashCheck {
    std::string name;
    bool passed = false;
    std::string why;

    bool operator==(const FlashCheck&) const = default;
};

// The checks' names, in the order CheckBeforeFlashing returns them.
inline constexpr std::string_view kCrcCheck = "crc";
inline constexpr std::string_view kChainCheck = "chain";
inline constexpr std::string_view kSizeCheck = "size";
inline constexpr std::string_view kStartupCheck = "start-up";
inline constexpr std::string_view kFamilyCheck = "family";
inline constexpr std::string_view kLogoCheck = "logos";
inline constexpr std::string_view kGuiCheck = "gui";
inline constexpr std::string_view kOutsideCheck = "outside-chunks";

// Whether `image`, a changed firmware image, is ready to be flashed into the receiver that
// `original` (the dump as it was read from its chip) came from; one line per check, in the
// order of the names above:
//   crc: every CRC of the chain matches;
//   chain: no chunk runs past the end of the file or into the next one, the last chunk
//     ends the chain (Offset 0) and lies where the original's last chunk does;
//   size: the file has the original's size, the size of the flash it was read from;
//   start-up: the bootloader and the main code chunk, which the receiver starts from, are
//     byte for byte the original's;
//   family: the image is recognised as the original's firmware family;
//   logos: each logo of the image's GUI layout decodes, through `decoder`, as one whole
//     picture whose still ends within the bytes the logo view reads;
//   gui: the GUI chunk is not one of the stand-ins Velmora carries (in `resources`),
//     unless it is the original's own;
//   outside-chunks: no byte outside every chunk of the image's chain changed, except to
//     erased flash (see OutsideChunksCheck).
std::vector<FlashCheck> CheckBeforeFlashing(const firmware::Image& image,
                                            const firmware::Image& original,
                                            decoder::Mpeg2Decoder& decoder,
                                            std::span<const payloads::ResourceImage> resources);

// True when every check passed.
bool ReadyToFlash(std::span<const FlashCheck> checks);

// "passed  crc: every CRC of the chain's 14 chunks matches", "FAILED  size: ...".
std::string FlashCheckLine(const FlashCheck& check);

// "ready to flash: all 8 checks passed" or "not ready to flash: 2 of 8 checks failed (size,
// logos)".
std::string FlashCheckSummary(std::span<const FlashCheck> checks);

}  // namespace velmora::flashcheck
