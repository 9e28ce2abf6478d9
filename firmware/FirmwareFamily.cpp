// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareFamily.h"

#include <algorithm>

#include "common/Error.h"
#include "common/FileIo.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkWalk.h"

namespace velmora::firmware {
namespace {

// Tests are ANDed and stop at the first miss; a rule without a signatureTest passes on its image
// tests alone.
bool Holds(const FamilyRule& rule, std::span<const std::uint8_t> image,
           std::span<const std::uint8_t> signature) {
    // The array has four slots, and only the first imageTestCount belong to the rule: two for
    // BETA, four for DELTA.
    const auto imageTests = std::span(rule.imageTests).first(rule.imageTestCount);
    return std::ranges::all_of(imageTests,
                               [&](const BytesAt& test) { return HasBytes(image, test); }) &&
           (!rule.signatureTest || HasBytes(signature, *rule.signatureTest));
}

}  // namespace

std::vector<std::string> ChunkListing(const Image& image) {
    std::vector<std::string> texts;
    for (const std::uint32_t at : ChunkWalk(image)) {
        texts.push_back("Block = " + ReadChunkText(image, at + kChunkNameAt) +
                        "  Version = " + ReadChunkText(image, at + kChunkVersionAt) +
                        " Date = " + ReadChunkText(image, at + kChunkDateAt));
    }
    return texts;
}

// The pointers lead into the constant table kFamilyRules, so they stay valid after the image is
// gone. Several rules can hold at once: an SMT01 image with "Scrip" at the 0xA0000 layout's name
// gets both the ALPHA rule and the listing rule behind it.
std::vector<const FamilyRule*> RulesThatHold(const Image& image,
                                             std::span<const std::uint8_t> signature) {
    std::vector<const FamilyRule*> holding;
    for (const FamilyRule& rule : kFamilyRules) {
        if (Holds(rule, image.ImageBuffer, signature)) {
            holding.push_back(&rule);
        }
    }
    return holding;
}

std::vector<std::string> SwMessages(const Image& image,
                                    std::span<const FamilyRule* const> holding) {
    std::vector<std::string> messages;
    for (const FamilyRule* rule : holding) {
        if (!rule->message.empty()) {
            messages.emplace_back(rule->message);
        } else {
            // One rule can add many texts here, or none if the walk visits no chunk, so the result
            // may be longer or shorter than `holding`.
            const std::vector<std::string> listing = ChunkListing(image);
            messages.insert(messages.end(), listing.begin(), listing.end());
        }
    }
    return messages;
}

std::vector<std::string> SwMessages(const Image& image, std::span<const std::uint8_t> signature) {
    return SwMessages(image, RulesThatHold(image, signature));
}

std::vector<std::uint8_t> ReadFirmwareSignature(const std::string& fileName) {
    return ReadFileRange(fileName, 0, kFirmwareSignatureSize);
}

// Needs the full-size buffer: of its 0x200000 bytes the last 0x10000 are cleared. Call it after
// loading, since a load sets ImageLength to the file's own size.
void CutToSwLength(Image& image) {
    std::fill(image.ImageBuffer.begin() + kSwImageLength, image.ImageBuffer.end(), std::uint8_t{0});
    image.ImageLength = kSwImageLength;
}

std::vector<const FamilyRule*> LoadForSw(Image& image, const std::string& fileName) {
    LoadImage(image, fileName);
    // The cut comes before the rules are tested, as they expect the shortened image.
    // CurrentFirmwareFile is not set here.
    CutToSwLength(image);
    return RulesThatHold(image, ReadFirmwareSignature(fileName));
}

std::vector<std::string> SwMessagesOfFile(const std::string& fileName) {
    Image image;
    const std::vector<const FamilyRule*> holding = LoadForSw(image, fileName);
    return SwMessages(image, holding);
}

std::vector<std::string> SwMessagesOfBytes(std::span<const std::uint8_t> fileBytes,
                                           const std::string& name) {
    // Checked before anything is loaded, because first() below requires at least
    // kFirmwareSignatureSize bytes in the span.
    if (fileBytes.size() < kFirmwareSignatureSize) {
        throw Error("Cannot read " + name + ": it holds " + std::to_string(fileBytes.size()) +
                    " bytes, fewer than the " + std::to_string(kFirmwareSignatureSize) +
                    " the firmware family is told from");
    }
    Image image;
    LoadImageBytes(image, fileBytes);
    CutToSwLength(image);
    return SwMessages(image, fileBytes.first(kFirmwareSignatureSize));
}

}  // namespace velmora::firmware
