// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::payloads {

struct ByteFlip {
    std::size_t at;
    std::uint8_t mask;  // bits XORed into the byte at `at`
};

// One change the steering may make: XOR these bytes. Being fixed XOR differences, any
// subset of candidates combines into one change whose CRC effect is the XOR of theirs.
using CrcCandidate = std::vector<ByteFlip>;

inline constexpr std::size_t kMaxCrcCandidates = 64;

// Applies a subset of the candidates so that the CRC-32/MPEG-2 of `bytes` becomes `target`.
// Over bytes of a fixed length the CRC is affine, CRC(x ^ e) = CRC(x) ^ L(e), so the subset
// is the solution of a 32-bit linear system over GF(2). Raises velmora::Error when the
// candidates cannot reach the target (fewer than 32 independent ones) or number more than
// kMaxCrcCandidates.
void SteerCrc(std::span<std::uint8_t> bytes, std::span<const CrcCandidate> candidates,
              std::uint32_t target);

}  // namespace velmora::payloads
