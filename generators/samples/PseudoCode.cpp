// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/PseudoCode.h"

namespace velmora::samples {
namespace {

// FNV-1a, so that each chunk of each image gets its own sequence.
std::uint32_t seedOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash != 0 ? hash : 1;  // xorshift never leaves zero
}

}  // namespace

std::vector<std::uint8_t> PseudoCode(std::size_t size, std::string_view seedText) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seedOf(seedText);
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

}  // namespace velmora::samples
