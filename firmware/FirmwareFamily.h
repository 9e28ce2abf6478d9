#pragma once

#include <array>
#include <cstdint>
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

// One byte test of the family rules: bytes at a place of the image or of the signature.
enum class TestSource { Image, Signature };
struct FamilyTest {
    TestSource source;
    BytesAt place;
};

// The family tests, named as the rules use them.
inline constexpr FamilyTest kS01{TestSource::Image, {kSmtVersionAt, "SMT01"}};
inline constexpr FamilyTest kS03{TestSource::Image, {kSmtVersionAt, "SMT03"}};
inline constexpr FamilyTest kImc{TestSource::Image, {kMainCodeNameAt, "maincodeC"}};
inline constexpr FamilyTest kImb{TestSource::Image, {kMainCodeNameAt, "maincodeB"}};
inline constexpr FamilyTest kSmc{TestSource::Signature, {kMainCodeNameAt, {"maincodeC\0", 10}}};
inline constexpr FamilyTest kSmcs{TestSource::Signature, {kMainCodeNameAt, {"maincodeCS\0", 11}}};
inline constexpr FamilyTest kSk{TestSource::Image, InChunk(kMainCodeChunkAt, 0xE9, "SK")};
inline constexpr FamilyTest kCode{TestSource::Image, InChunk(kMainCodeChunkAt, 0x80, "CODE")};
inline constexpr FamilyTest kGuiF{TestSource::Image,
                                  InGuiChunk(Layout::F0000, kChunkNameAt, kGuiLayoutMark)};
inline constexpr FamilyTest kGuiA{TestSource::Image,
                                  InGuiChunk(Layout::A0000, kChunkNameAt, "Scrip")};

// A rule holds when all its tests hold; it shows its message, or lists the chunks when it
// has none. Every rule that holds acts, in table order.
struct FamilyRule {
    std::array<FamilyTest, 5> tests;
    std::size_t testCount;
    std::string_view message;  // empty: the chunk listing
};

inline constexpr std::array<FamilyRule, 7> kFamilyRules{{
    {{kS03, kImc, kSmc, kSk, kGuiF}, 5, "Firmware DELTA (ali_3329C)"},
    {{kS03, kImb, kGuiF}, 3, "Firmware GAMMA (ali_3329B_dvr_ci)"},
    {{kS03, kSmcs, kGuiF}, 3, "Firmware EPSILON (ali_3329C New)"},
    {{kS03, kSmc, kCode}, 3, "Firmware BETA (ali_3329C)"},
    {{kS01, kGuiA}, 2, "Firmware ALPHA (ali_3329B)"},
    {{kS01, kGuiA}, 2, {}},
    {{kS03, kGuiF}, 2, {}},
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

}  // namespace velmora::firmware
