// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashcheck/FlashCheck.h"

#include <algorithm>

#include "firmware/ChunkChain.h"
#include "flashcheck/GuiCheck.h"
#include "flashcheck/ImageChecks.h"
#include "flashcheck/LogoCheck.h"

namespace velmora::flashcheck {

// Gathers the pre-flash verdict on an image and puts it into words. CheckBeforeFlashing walks the
// chains of the image and the original once, hands them to the checks that need them and returns
// one FlashCheck per check. The other functions work on that list alone: ReadyToFlash reduces it
// to one answer, FlashCheckLine words one entry, and FlashCheckSummary counts the failures and
// names them.
std::vector<FlashCheck> CheckBeforeFlashing(const firmware::Image& image,
                                            const firmware::Image& original,
                                            decoder::Mpeg2Decoder& decoder,
                                            std::span<const payloads::ResourceImage> resources) {
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const std::vector<firmware::ChunkEntry> originalChain = firmware::ChunkChain(original);
    return {
        CrcCheck(chain),
        ChainCheck(image, chain, originalChain),
        SizeCheck(image, original),
        StartupCheck(image, original, originalChain),
        FamilyCheck(image, original),
        LogoCheck(image, original, decoder),
        GuiCheck(image, original, resources),
        OutsideChunksCheck(image, original, chain, originalChain),
    };
}

// An empty list counts as ready, since all_of holds over no elements.
bool ReadyToFlash(std::span<const FlashCheck> checks) {
    return std::ranges::all_of(checks, &FlashCheck::passed);
}

// Both labels are eight characters wide, so the names line up when the lines are printed below
// each other.
std::string FlashCheckLine(const FlashCheck& check) {
    return std::string(check.passed ? "passed  " : "FAILED  ") + check.name + ": " + check.why;
}

std::string FlashCheckSummary(std::span<const FlashCheck> checks) {
    std::string failed;
    std::size_t count = 0;
    for (const FlashCheck& check : checks) {
        if (check.passed) continue;
        // With size and logos failing this grows from "size" to "size, logos".
        failed += (failed.empty() ? "" : ", ") + check.name;
        ++count;
    }
    const std::string total = std::to_string(checks.size());
    if (count == 0) return "ready to flash: all " + total + " checks passed";
    return "not ready to flash: " + std::to_string(count) + " of " + total + " checks failed (" +
           failed + ")";
}

}  // namespace velmora::flashcheck
