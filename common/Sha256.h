// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace velmora {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 of the bytes (FIPS 180-4): what tells whether a file still holds exactly the
// content a change left in it, without keeping that content.
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);

// The digest as 64 lower-case hex digits.
std::string Sha256Hex(const Sha256Digest& digest);

}  // namespace velmora
