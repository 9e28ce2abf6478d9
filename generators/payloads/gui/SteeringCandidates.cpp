// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/SteeringCandidates.h"

#include <array>

namespace velmora::payloads {

// Lists the byte changes that SteerCrc may choose from, either single bits or groups of four bytes
// that keep an Adler-32.
std::vector<CrcCandidate> BitFlipCandidates(std::size_t at, std::size_t count) {
    std::vector<CrcCandidate> candidates;
    for (std::size_t byte = at; byte < at + count; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            candidates.push_back({{byte, static_cast<std::uint8_t>(1u << bit)}});
        }
    }
    return candidates;
}

// The masks are worked out from the current bytes, so they give steps of one only while those
// bytes stay unchanged.
std::vector<CrcCandidate> AdlerNeutralWindows(std::span<const std::uint8_t> bytes, std::size_t from,
                                              std::size_t to, std::size_t maxCount) {
    // s1 changes by +1-1-1+1 = 0; s2 weighs byte j by (n - j), so it changes by
    // w - (w-1) - (w-2) + (w-3) = 0.
    constexpr std::array<int, 4> kSteps{+1, -1, -1, +1};
    std::vector<CrcCandidate> candidates;
    // Windows never overlap, so applying one does not disturb the steps of another.
    for (std::size_t at = from; at + kSteps.size() <= to && candidates.size() < maxCount;
         at += kSteps.size()) {
        CrcCandidate window;
        for (std::size_t j = 0; j < kSteps.size(); ++j) {
            const int changed = bytes[at + j] + kSteps[j];
            if (changed < 0 || changed > 0xFF) break;
            // The step is turned into an XOR mask: 0x0F + 1 = 0x10 gives the mask 0x1F.
            window.push_back({at + j, static_cast<std::uint8_t>(bytes[at + j] ^ changed)});
        }
        if (window.size() == kSteps.size()) candidates.push_back(std::move(window));
    }
    return candidates;
}

}  // namespace velmora::payloads
