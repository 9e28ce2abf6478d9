// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace velmora::payloads {

// SplitMix64's finaliser: a fixed, well-spread hash of one 64-bit value.
constexpr std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// The generated packages must be the same bytes on every build, so they draw from this
// fixed sequence rather than from the standard library's distributions, whose results
// differ between library versions.
class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() { return Mix64(state_++); }

    // A value in 0 .. bound-1; the slight bias of the modulo does not matter here.
    std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }

  private:
    std::uint64_t state_;
};

}  // namespace velmora::payloads
