// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/CrcFolding.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "firmware/CrcSlicing.h"

namespace velmora::firmware {
namespace {

// The instructions are chosen at run time, so the program still starts on any x86-64.
#define VELMORA_FOLDING_TARGET [[gnu::target("pclmul,sse4.1")]]
#define VELMORA_WIDE_FOLDING_TARGET [[gnu::target("pclmul,sse4.1,avx2,vpclmulqdq")]]

constexpr std::size_t kBlockBytes = 16;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kStrideBytes = kBlockBytes * kLanes;
// The wide method keeps two blocks in each of its lanes.
constexpr std::size_t kWideLaneBytes = 2 * kBlockBytes;
constexpr std::size_t kWideStrideBytes = kWideLaneBytes * kLanes;

// Multipliers that move a 128-bit block `bits` further on: its lower 64 bits by x^bits,
// its upper 64 bits by x^(bits + 64).
struct FoldDistance {
    std::uint64_t low;
    std::uint64_t high;
};

constexpr FoldDistance FoldBy(unsigned bits) {
    return {CrcPowerOfX(bits), CrcPowerOfX(bits + 64)};
}

constexpr FoldDistance kFoldOverStride = FoldBy(kStrideBytes * 8);
constexpr FoldDistance kFoldOverWideStride = FoldBy(kWideStrideBytes * 8);
constexpr FoldDistance kFoldOverBlock = FoldBy(kBlockBytes * 8);

// Swaps the bytes of each 128-bit block, so that the first byte's top bit becomes x^127.
VELMORA_FOLDING_TARGET __m128i ByteReversal() {
    return _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

VELMORA_FOLDING_TARGET __m128i Multipliers(FoldDistance distance) {
    return _mm_set_epi64x(static_cast<long long>(distance.high),
                          static_cast<long long>(distance.low));
}

// 16 message bytes as a polynomial.
VELMORA_FOLDING_TARGET __m128i LoadBlock(const std::uint8_t* at) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), ByteReversal());
}

// block * x^distance + next, reduced to 96 bits at most.
VELMORA_FOLDING_TARGET __m128i Fold(__m128i block, __m128i multipliers, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(block, multipliers, 0x00);
    const __m128i high = _mm_clmulepi64_si128(block, multipliers, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// block * x^32 mod P: the CRC register of the bytes folded into block.
VELMORA_FOLDING_TARGET std::uint32_t Remainder(__m128i block) {
    const __m128i powers = _mm_set_epi64x(CrcPowerOfX(64), CrcPowerOfX(96));
    // upper half * x^96 + lower half * x^32: below x^96.
    const __m128i shifted = _mm_slli_si128(_mm_move_epi64(block), 4);
    const __m128i below96 = _mm_xor_si128(_mm_clmulepi64_si128(block, powers, 0x01), shifted);
    // bits 64..95 * x^64 + bits 0..63: below x^64.
    const __m128i below64 =
        _mm_xor_si128(_mm_clmulepi64_si128(below96, powers, 0x11), _mm_move_epi64(below96));
    // Barrett: the quotient by P is exactly (upper 32 bits * floor(x^64 / P)) / x^32; the
    // remainder is what the quotient times P leaves of the lower 32 bits.
    const __m128i divisors = _mm_set_epi64x(static_cast<long long>(kCrcPolynomialFull),
                                            static_cast<long long>(CrcQuotientOfX64()));
    const __m128i scaled = _mm_clmulepi64_si128(_mm_srli_epi64(below64, 32), divisors, 0x00);
    const __m128i multiple = _mm_clmulepi64_si128(_mm_srli_epi64(scaled, 32), divisors, 0x10);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_xor_si128(below64, multiple)));
}

// Folds the whole blocks left before `end` into `folded`, then takes the CRC register of it
// on through the last bytes.
VELMORA_FOLDING_TARGET std::uint32_t FinishFolding(__m128i folded, const std::uint8_t* at,
                                                   const std::uint8_t* end) {
    const __m128i overBlock = Multipliers(kFoldOverBlock);
    for (; end - at >= static_cast<std::ptrdiff_t>(kBlockBytes); at += kBlockBytes) {
        folded = Fold(folded, overBlock, LoadBlock(at));
    }
    return CrcUpdateSliced(Remainder(folded), std::span(at, end));
}

// The register enters through the first four bytes, most significant first.
VELMORA_FOLDING_TARGET __m128i WithRegister(__m128i first, std::uint32_t crc) {
    return _mm_xor_si128(first, _mm_set_epi32(static_cast<int>(crc), 0, 0, 0));
}

// 32 message bytes as two polynomials, the first 16 bytes in the lower half.
VELMORA_WIDE_FOLDING_TARGET __m256i LoadWideLane(const std::uint8_t* at) {
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
                               _mm256_broadcastsi128_si256(ByteReversal()));
}

}  // namespace

bool CrcFoldingAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

bool CrcWideFoldingAvailable() {
    return CrcFoldingAvailable() && __builtin_cpu_supports("avx2") &&
           __builtin_cpu_supports("vpclmulqdq");
}

VELMORA_FOLDING_TARGET std::uint32_t CrcUpdateFolded(std::uint32_t crc,
                                                     std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kStrideBytes) return CrcUpdateSliced(crc, bytes);
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();

    __m128i lanes[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = LoadBlock(at + lane * kBlockBytes);
    }
    lanes[0] = WithRegister(lanes[0], crc);
    at += kStrideBytes;

    const __m128i overStride = Multipliers(kFoldOverStride);
    for (; end - at >= static_cast<std::ptrdiff_t>(kStrideBytes); at += kStrideBytes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = Fold(lanes[lane], overStride, LoadBlock(at + lane * kBlockBytes));
        }
    }

    const __m128i overBlock = Multipliers(kFoldOverBlock);
    __m128i folded = lanes[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) folded = Fold(folded, overBlock, lanes[lane]);
    return FinishFolding(folded, at, end);
}

VELMORA_WIDE_FOLDING_TARGET std::uint32_t CrcUpdateFoldedWide(std::uint32_t crc,
                                                              std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kWideStrideBytes) return CrcUpdateFolded(crc, bytes);
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();

    __m256i lanes[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = LoadWideLane(at + lane * kWideLaneBytes);
    }
    lanes[0] =
        _mm256_inserti128_si256(lanes[0], WithRegister(_mm256_castsi256_si128(lanes[0]), crc), 0);
    at += kWideStrideBytes;

    const __m256i overStride = _mm256_broadcastsi128_si256(Multipliers(kFoldOverWideStride));
    for (; end - at >= static_cast<std::ptrdiff_t>(kWideStrideBytes); at += kWideStrideBytes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const __m256i low = _mm256_clmulepi64_epi128(lanes[lane], overStride, 0x00);
            const __m256i high = _mm256_clmulepi64_epi128(lanes[lane], overStride, 0x11);
            lanes[lane] = _mm256_xor_si256(_mm256_xor_si256(low, high),
                                           LoadWideLane(at + lane * kWideLaneBytes));
        }
    }

    // The eight blocks in the order of the message, each folded over the next.
    const __m128i overBlock = Multipliers(kFoldOverBlock);
    __m128i folded = _mm256_castsi256_si128(lanes[0]);
    folded = Fold(folded, overBlock, _mm256_extracti128_si256(lanes[0], 1));
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        folded = Fold(folded, overBlock, _mm256_castsi256_si128(lanes[lane]));
        folded = Fold(folded, overBlock, _mm256_extracti128_si256(lanes[lane], 1));
    }
    return FinishFolding(folded, at, end);
}

}  // namespace velmora::firmware

#endif
