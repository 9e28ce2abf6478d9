// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "firmware/ChunkCrc.h"

namespace velmora::firmware {

// Read as polynomials over GF(2), the first bit of a message the highest power, the CRC
// register after a message M is M * x^32 mod P (with the initial register XORed into the
// first four bytes). Carry-less multiplication computes such products directly, so a
// 128-bit stretch of the message can be moved k bits further on by multiplying it with
// x^k mod P and XORed onto the bytes there: the CRC is then the remainder of what is left.

// P, the CRC polynomial with its x^32 term.
inline constexpr std::uint64_t kCrcPolynomialFull = (std::uint64_t{1} << 32) | kCrcPolynomial;

// x^k mod P.
constexpr std::uint32_t CrcPowerOfX(unsigned k) {
    std::uint64_t remainder = 1;
    for (unsigned i = 0; i < k; ++i) {
        remainder <<= 1;
        if ((remainder >> 32) != 0) remainder ^= kCrcPolynomialFull;
    }
    return static_cast<std::uint32_t>(remainder);
}

// The quotient of x^64 divided by P (33 bits), by long division: it turns the remainder of
// a 64-bit product into two multiplications (Barrett reduction).
constexpr std::uint64_t CrcQuotientOfX64() {
    std::uint64_t window = std::uint64_t{1} << 32;  // the dividend's terms x^64 .. x^32
    std::uint64_t quotient = 0;
    for (int term = 64; term >= 32; --term) {
        const std::uint64_t bit = window >> 32;
        quotient = quotient << 1 | bit;
        if (bit != 0) window ^= kCrcPolynomialFull;
        window <<= 1;
    }
    return quotient;
}

#if defined(__x86_64__)
// True when the processor multiplies without carries (PCLMULQDQ) and has SSE4.1.
bool CrcFoldingAvailable();

// CrcUpdate 64 bytes per step by carry-less multiplication; call only when
// CrcFoldingAvailable(). Fewer than 64 bytes, and the last 15 at most, go through
// CrcUpdateSliced.
std::uint32_t CrcUpdateFolded(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// True when the processor also multiplies two blocks at once without carries (VPCLMULQDQ)
// and has AVX2.
bool CrcWideFoldingAvailable();

// CrcUpdateFolded with two blocks per instruction, 128 bytes per step; call only when
// CrcWideFoldingAvailable(). Fewer than 128 bytes go through CrcUpdateFolded.
std::uint32_t CrcUpdateFoldedWide(std::uint32_t crc, std::span<const std::uint8_t> bytes);
#endif

}  // namespace velmora::firmware
