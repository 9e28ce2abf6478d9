// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkCrc.h"

#include <array>
#include <cstdio>

#include "common/Error.h"
#include "firmware/CrcFolding.h"
#include "firmware/CrcSlicing.h"

namespace velmora::firmware {

std::uint32_t CrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#if defined(__x86_64__)
    if (CrcWideFoldingAvailable()) return CrcUpdateFoldedWide(crc, bytes);
    if (CrcFoldingAvailable()) return CrcUpdateFolded(crc, bytes);
#endif
    return CrcUpdateSliced(crc, bytes);
}

std::uint32_t CrcUpdateBytewise(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        crc = ChunkCRC[((crc >> 24) ^ byte) & 0xFF] ^ (crc << 8);
    }
    return crc;
}

namespace {

// The register is a polynomial over GF(2) (bit 31 the coefficient of x^31); a zero byte
// multiplies it by x^8 modulo the CRC polynomial.
constexpr std::uint32_t MultiplyModPolynomial(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int bit = 31; bit >= 0; --bit) {
        product = (product & 0x80000000u) != 0 ? (product << 1) ^ kCrcPolynomial : product << 1;
        if ((b >> bit & 1) != 0) product ^= a;
    }
    return product;
}

// `power` raised to 2^k for every k a 64-bit count has: multiplying by the entries of a
// count's bits carries a register over that many steps, without squaring on every call (a
// damaged chain asks this of each of thousands of chunks).
using PowerTable = std::array<std::uint32_t, 64>;
constexpr PowerTable PowersOf(std::uint32_t power) {
    PowerTable powers{};
    for (std::uint32_t& entry : powers) {
        entry = power;
        power = MultiplyModPolynomial(power, power);
    }
    return powers;
}

constexpr std::uint32_t MultiplyByPowers(std::uint32_t crc, const PowerTable& powers,
                                         std::uint64_t count) {
    for (std::size_t bit = 0; count != 0; ++bit, count >>= 1) {
        if ((count & 1) != 0) crc = MultiplyModPolynomial(crc, powers[bit]);
    }
    return crc;
}

// x^8: one zero byte.
constexpr PowerTable kZeroBytePowers = PowersOf(1u << 8);

// x^-8 mod P. P = x * Q + 1 with Q = (P - 1) / x, so x * Q = 1 modulo P and Q is x^-1.
constexpr std::uint32_t kInverseOfX =
    static_cast<std::uint32_t>(((std::uint64_t{1} << 32) | kCrcPolynomial) >> 1);
constexpr PowerTable kInverseZeroBytePowers =
    PowersOf(MultiplyByPowers(1, PowersOf(kInverseOfX), 8));

}  // namespace

std::uint32_t CrcAfterZeros(std::uint32_t crc, std::uint64_t count) {
    return MultiplyByPowers(crc, kZeroBytePowers, count);
}

std::uint32_t CrcBeforeZeros(std::uint32_t crc, std::uint64_t count) {
    return MultiplyByPowers(crc, kInverseZeroBytePowers, count);
}

std::string OffsetHex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

std::string CrcHex(std::uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

std::uint32_t CalculateCRC(const Image& image, std::int32_t lastIndex) {
    if (lastIndex < 0) return kCrcInitial;
    const auto count = static_cast<std::size_t>(lastIndex) + 1;
    if (count > image.ImageBuffer.size()) {
        throw Error("CRC range of " + std::to_string(count) + " bytes exceeds the image buffer");
    }
    return CrcOf(std::span(image.ImageBuffer).first(count));
}

}  // namespace velmora::firmware
