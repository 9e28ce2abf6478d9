// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "firmware/ImageBuffer.h"

namespace velmora::firmware {

// CRC-32/MPEG-2: polynomial 0x04C11DB7, most significant bit first, initial value
// 0xFFFFFFFF, no final XOR. The receiver checks every chunk with it.
inline constexpr std::uint32_t kCrcPolynomial = 0x04C11DB7;
inline constexpr std::uint32_t kCrcInitial = 0xFFFFFFFF;

inline constexpr std::array<std::uint32_t, 256> ChunkCRC = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t reg = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            reg = (reg & 0x80000000u) != 0 ? (reg << 1) ^ kCrcPolynomial : reg << 1;
        }
        table[i] = reg;
    }
    return table;
}();

// Continues a CRC over more bytes; start from kCrcInitial. Every CRC the product computes
// goes through here: it takes the fastest method the processor offers (CrcFolding.h,
// CrcSlicing.h), each of which gives exactly what CrcUpdateBytewise gives.
std::uint32_t CrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The same CRC one ChunkCRC lookup per byte: the definition the fast methods are held to.
std::uint32_t CrcUpdateBytewise(std::uint32_t crc, std::span<const std::uint8_t> bytes);

inline std::uint32_t CrcOf(std::span<const std::uint8_t> bytes) {
    return CrcUpdate(kCrcInitial, bytes);
}

// The CRC register `crc` continued over `count` zero bytes, in steps that grow with the
// logarithm of `count`. Since the register is linear in its start and in the bytes, the CRC
// of bytes a .. b follows from the registers of the bytes before a and before b (each
// started from 0): CrcAfterZeros(kCrcInitial ^ before_a, b - a) ^ before_b.
std::uint32_t CrcAfterZeros(std::uint32_t crc, std::uint64_t count);

// The register that CrcAfterZeros(register, count) turns into `crc`: a zero byte multiplies
// the register by x^8, which has an inverse modulo the CRC polynomial.
std::uint32_t CrcBeforeZeros(std::uint32_t crc, std::uint64_t count);

// A CRC as the product shows it everywhere: eight upper-case hexadecimal digits.
std::string CrcHex(std::uint32_t crc);

// An offset or id as the product shows it: "0x" and at least eight upper-case hex digits.
std::string OffsetHex(std::uint64_t value);

// The CRC of image bytes 0 .. lastIndex inclusive; 0xFFFFFFFF for a negative index.
// An index at or beyond ImageCapacity raises velmora::Error.
std::uint32_t CalculateCRC(const Image& image, std::int32_t lastIndex);

}  // namespace velmora::firmware
