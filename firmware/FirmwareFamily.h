// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"

namespace velmora::firmware {

// Sw reads the front of the firmware file itself, apart from the image, and looks only at
// the main code's name there.
inline constexpr std::size_t kFirmwareSignatureSize = 65'563;
// Sw lists the chunks of the first 0x1F0000 bytes only: the image is cut to that length.
inline constexpr std::uint32_t kSwImageLength = 0x1F0000;

// The family tests, named as the rules use them: bytes of the image (cut to kSwImageLength)
// and bytes of the signature, the front of the file read apart.
inline constexpr BytesAt kS01{kSmtVersionAt, "SMT01"};
inline constexpr BytesAt kS03{kSmtVersionAt, "SMT03"};
inline constexpr BytesAt kImc{kMainCodeNameAt, "maincodeC"};
inline constexpr BytesAt kImb{kMainCodeNameAt, "maincodeB"};
inline constexpr BytesAt kSk = InChunk(kMainCodeChunkAt, 0xE9, "SK");
inline constexpr BytesAt kCode = InChunk(kMainCodeChunkAt, 0x80, "CODE");
inline constexpr BytesAt kGuiF = InGuiChunk(Layout::F0000, kChunkNameAt, kGuiLayoutMark);
inline constexpr BytesAt kGuiA = InGuiChunk(Layout::A0000, kChunkNameAt, "Scrip");
inline constexpr BytesAt kSmc{kMainCodeNameAt, {"maincodeC\0", 10}};    // of the signature
inline constexpr BytesAt kSmcs{kMainCodeNameAt, {"maincodeCS\0", 11}};  // of the signature

// A rule holds when all its tests hold: those of the image and, where it has one, that of
// the signature. It shows its message, or lists the chunks when it has none. Every rule that
// holds acts, in table order.
struct FamilyRule {
    std::array<BytesAt, 4> imageTests;
    std::size_t imageTestCount;
    std::optional<BytesAt> signatureTest;
    std::string_view message;  // empty: the chunk listing
};

inline constexpr std::array<FamilyRule, 7> kFamilyRules{{
    {{kS03, kImc, kSk, kGuiF}, 4, kSmc, "Firmware DELTA (ali_3329C)"},
    {{kS03, kImb, kGuiF}, 3, std::nullopt, "Firmware GAMMA (ali_3329B_dvr_ci)"},
    {{kS03, kGuiF}, 2, kSmcs, "Firmware EPSILON (ali_3329C New)"},
    {{kS03, kCode}, 2, kSmc, "Firmware BETA (ali_3329C)"},
    {{kS01, kGuiA}, 2, std::nullopt, "Firmware ALPHA (ali_3329B)"},
    {{kS01, kGuiA}, 2, std::nullopt, {}},
    {{kS03, kGuiF}, 2, std::nullopt, {}},
}};

// One text per chunk that ChunkWalk visits: "Block = " name "  Version = " version
// " Date = " date.
std::vector<std::string> ChunkListing(const Image& image);

// The family rules that hold, in table order, for the image (already cut to
// kSwImageLength) and the signature (the first kFirmwareSignatureSize bytes of the file).
std::vector<const FamilyRule*> RulesThatHold(const Image& image,
                                             std::span<const std::uint8_t> signature);

// The texts Sw shows, in order, for the image (already cut to kSwImageLength) and the
// family rules that hold for it: each rule's message, or the chunk listing.
std::vector<std::string> SwMessages(const Image& image, std::span<const FamilyRule* const> holding);

// The same for the image and the signature (the first kFirmwareSignatureSize bytes of the
// file).
std::vector<std::string> SwMessages(const Image& image, std::span<const std::uint8_t> signature);

// The first kFirmwareSignatureSize bytes of the file, read with read-only access. A shorter
// file raises velmora::Error naming it.
std::vector<std::uint8_t> ReadFirmwareSignature(const std::string& fileName);

// Cuts a loaded image to what Sw's scratch copy of its first kSwImageLength bytes holds:
// the file's bytes up to there, zero bytes past a shorter file, and ImageLength
// kSwImageLength.
void CutToSwLength(Image& image);

// Sw's look at a firmware file, the window's and velmora-cli's alike: the file loaded into
// `image` and cut by CutToSwLength, then its signature read apart with read-only access;
// returns the family rules that hold, in table order. A file that cannot be read leaves
// the image as it was; a signature that cannot be read raises velmora::Error with the image
// already loaded and cut.
std::vector<const FamilyRule*> LoadForSw(Image& image, const std::string& fileName);

// What Sw shows for a firmware file, as LoadForSw finds it: one text per box.
std::vector<std::string> SwMessagesOfFile(const std::string& fileName);

// The same for a firmware file's bytes read elsewhere (standard input, say), named `name` in
// what is told: the image and the signature both taken from them. Bytes too few for the
// signature raise velmora::Error, as a file too short does.
std::vector<std::string> SwMessagesOfBytes(std::span<const std::uint8_t> fileBytes,
                                           const std::string& name);

}  // namespace velmora::firmware
