// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/CrcSteering.h"

#include <array>
#include <bit>
#include <string>

#include "common/Error.h"
#include "firmware/ChunkCrc.h"

namespace velmora::payloads {
namespace {

// Changes bytes in place so that their CRC becomes a chosen value, treating each candidate as one
// row of a linear system. Each candidate is tried on the bytes and undone, and its effect is
// reduced into a basis through which the needed difference is then expressed. The bytes stay as
// they were until the last loop applies the chosen subset, so a target out of reach leaves them
// unchanged.
void Apply(std::span<std::uint8_t> bytes, const CrcCandidate& candidate) {
    for (const ByteFlip& flip : candidate) bytes[flip.at] ^= flip.mask;
}

// A CRC change together with the set of candidates (bit i = candidate i) that causes it.
struct Combination {
    std::uint32_t effect = 0;
    std::uint64_t candidates = 0;
};

}  // namespace

void SteerCrc(std::span<std::uint8_t> bytes, std::span<const CrcCandidate> candidates,
              std::uint32_t target) {
    if (candidates.size() > kMaxCrcCandidates) {
        throw Error("CRC steering takes at most " + std::to_string(kMaxCrcCandidates) +
                    " candidates, not " + std::to_string(candidates.size()));
    }
    const std::uint32_t base = firmware::CrcOf(bytes);

    // Gaussian elimination: basis[b] has its highest set bit at b.
    std::array<Combination, 32> basis{};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Apply(bytes, candidates[i]);
        // The set has one bit per candidate in 64 bits, which is why the count is checked before
        // any work.
        Combination row{firmware::CrcOf(bytes) ^ base, std::uint64_t{1} << i};
        Apply(bytes, candidates[i]);
        // Each pass clears the highest set bit, so the loop ends. A row reduced to zero depends on
        // earlier ones and is dropped.
        while (row.effect != 0) {
            const int top = std::bit_width(row.effect) - 1;
            if (basis[top].effect == 0) {
                basis[top] = row;
                break;
            }
            row.effect ^= basis[top].effect;
            row.candidates ^= basis[top].candidates;
        }
    }

    // When the CRC is already the target, nothing is needed and no candidate is applied.
    Combination needed{base ^ target, 0};
    while (needed.effect != 0) {
        const int top = std::bit_width(needed.effect) - 1;
        if (basis[top].effect == 0) {
            throw Error("The " + std::to_string(candidates.size()) +
                        " CRC candidates cannot reach " + firmware::CrcHex(target));
        }
        needed.effect ^= basis[top].effect;
        needed.candidates ^= basis[top].candidates;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if ((needed.candidates >> i) & 1) Apply(bytes, candidates[i]);
    }
}

}  // namespace velmora::payloads
