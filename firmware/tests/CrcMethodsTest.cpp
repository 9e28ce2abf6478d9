// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "firmware/ChunkCrc.h"
#include "firmware/CrcFolding.h"
#include "firmware/CrcSlicing.h"

namespace velmora::firmware {
namespace {

using CrcMethod = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

// Compares CRC-32 update routines with a bytewise reference and with known values. A table pairs
// each routine with a name and an availability check; the parameterised suite runs its tests once
// per entry and skips entries the processor cannot run. The plain tests further down take the same
// bytewise reference and check against it the powers of x, the quotient and the slicing table. The
// random data come from a fixed seed, so a failure repeats on the same bytes.
struct Method {
    std::string_view name;
    CrcMethod update;
    bool (*available)();
};

// GoogleTest finds this through argument-dependent lookup and uses it to show the parameter by
// name. Without it a Method would be printed as raw bytes.
void PrintTo(const Method& method, std::ostream* out) {
    *out << method.name;
}

bool Always() {
    return true;
}

// The names become the ends of test names, so each must be unique and hold only letters, digits
// and underscores. On targets other than x86-64 the two folding rows are compiled out, and their
// functions need not exist there.
const Method kMethods[] = {
    {"Sliced", CrcUpdateSliced, Always},
#if defined(__x86_64__)
    {"Folded", CrcUpdateFolded, CrcFoldingAvailable},
    {"FoldedWide", CrcUpdateFoldedWide, CrcWideFoldingAvailable},
#endif
    {"EntryPoint", CrcUpdate, Always},
};

constexpr std::size_t kLongest = 4096;
constexpr std::size_t kAlignments = 16;
constexpr unsigned kSeed = 3329;

// The generator is seeded afresh on each call and its sequence is fixed by the C++ standard, so a
// shorter result is a prefix of a longer one.
std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 random(kSeed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

class CrcMethods : public ::testing::TestWithParam<Method> {
  protected:
    // A skip in SetUp keeps the test body from running, so a routine is not called on a processor
    // that lacks its instructions.
    void SetUp() override {
        if (!GetParam().available()) GTEST_SKIP() << "the processor lacks this method";
    }
    std::uint32_t update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
        return GetParam().update(crc, bytes);
    }
};

TEST_P(CrcMethods, GivesTheCheckValue) {
    const std::string_view text = "123456789";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // This is the check value of CRC-32/MPEG-2, which neither reflects bits nor inverts the
    // result. With a final inversion it would be 0xFC891918.
    EXPECT_EQ(update(kCrcInitial, bytes), 0x0376E6E7u);
}

// Every length up to 4096 bytes from every position within 16 bytes, from the initial
// register and from another one. Each stretch is copied into a buffer that ends where it
// ends, so a method that reads past the last byte is caught by the sanitizer build.
TEST_P(CrcMethods, EqualsTheReferenceForEveryLengthAndAlignment) {
    // The furthest stretch starts at 15 and is 4096 bytes long, ending at 4111 of these 4112
    // bytes.
    const std::vector<std::uint8_t> data = RandomBytes(kLongest + kAlignments);
    for (const std::uint32_t start : {kCrcInitial, 0x5B3BBCEFu}) {
        for (std::size_t alignment = 0; alignment < kAlignments; ++alignment) {
            // Grows by one byte per length instead of being computed anew. At length 0 it is still
            // `start`, so an update over no bytes must return the register unchanged.
            std::uint32_t reference = start;
            for (std::size_t length = 0; length <= kLongest; ++length) {
                // Aligned as malloc aligns: at least 16 bytes, so `alignment` is the offset.
                const std::vector<std::uint8_t> exact(data.begin(),
                                                      data.begin() + alignment + length);
                const auto stretch = std::span(exact).subspan(alignment);
                ASSERT_EQ(update(start, stretch), reference)
                    << "length " << length << ", alignment " << alignment << ", start "
                    << CrcHex(start);
                // Must follow the comparison. With alignment 2, length 0 is compared first, then
                // data[2] is added, and length 1 meets a register that has seen exactly that byte.
                if (length < kLongest) {
                    reference =
                        CrcUpdateBytewise(reference, std::span(&data[alignment + length], 1));
                }
            }
        }
    }
}

TEST_P(CrcMethods, ContinuesOverPiecesAsOverTheWhole) {
    const std::vector<std::uint8_t> data = RandomBytes(kLongest);
    const std::uint32_t whole = CrcUpdateBytewise(kCrcInitial, data);
    for (const std::size_t cut :
         {0, 1, 15, 16, 63, 64, 65, 100, 127, 128, 129, 1000, 3968, 4095, 4096}) {
        SCOPED_TRACE(cut);
        const auto bytes = std::span(data);
        EXPECT_EQ(update(update(kCrcInitial, bytes.first(cut)), bytes.subspan(cut)), whole);
        // Three pieces, the middle one short.
        const std::size_t middle = std::min<std::size_t>(cut + 7, kLongest);
        const std::uint32_t front = update(kCrcInitial, bytes.first(cut));
        // The clamp above keeps this in range: a cut of 4095 gives a middle piece of one byte and
        // an empty last one, and a cut of 4096 leaves both empty.
        const std::uint32_t between = update(front, bytes.subspan(cut, middle - cut));
        EXPECT_EQ(update(between, bytes.subspan(middle)), whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, CrcMethods, ::testing::ValuesIn(kMethods),
                         [](const auto& param) { return std::string(param.param.name); });

// x^k mod P read off the reference: the register of a message that is x^(k - 32), started
// from zero.
std::uint32_t PowerOfXByReference(unsigned k) {
    // Needs k of at least 32, since the unsigned subtraction would wrap below that. The update
    // itself multiplies by x^32, which makes up the difference. For k = 576 the degree is 544: a
    // first byte of 1 followed by 68 zero bytes.
    const unsigned degree = k - 32;
    std::vector<std::uint8_t> message(degree / 8 + 1);
    message[0] = static_cast<std::uint8_t>(1u << (degree % 8));
    return CrcUpdateBytewise(0, message);
}

TEST(CrcFoldingConstants, PowersOfXAreTheReferenceRegisters) {
    for (const unsigned k : {32u, 33u, 64u, 96u, 128u, 192u, 512u, 576u, 1000u}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CrcPowerOfX(k), PowerOfXByReference(k));
    }
    // Powers below 32 are smaller than P and stay unreduced, a single set bit. They are written
    // out because the reference helper cannot take them.
    EXPECT_EQ(CrcPowerOfX(0), 1u);
    EXPECT_EQ(CrcPowerOfX(31), 0x80000000u);
}

// Carry-less product of two 33-bit polynomials, as the upper and lower 64 bits.
std::array<std::uint64_t, 2> CarrylessProduct(std::uint64_t a, std::uint64_t b) {
    std::array<std::uint64_t, 2> product{};
    for (int bit = 0; bit < 33; ++bit) {
        if (((b >> bit) & 1) == 0) continue;
        product[1] ^= a << bit;
        // Bit 0 carries nothing into the upper word, and a shift by 64 would be undefined.
        if (bit != 0) product[0] ^= a >> (64 - bit);
    }
    return product;
}

TEST(CrcFoldingConstants, QuotientTimesPolynomialLeavesTheRemainderOfX64) {
    const std::uint64_t quotient = CrcQuotientOfX64();
    EXPECT_EQ(quotient >> 32, 1u);  // x^64 / x^32
    // Adding and subtracting are both XOR here, so the product is x^64 with the remainder in the
    // lower word. The upper word holds only the x^64 term, hence 1.
    const auto product = CarrylessProduct(quotient, kCrcPolynomialFull);
    // quotient * P = x^64 + (x^64 mod P)
    EXPECT_EQ(product[0], 1u);
    EXPECT_EQ(product[1], std::uint64_t{CrcPowerOfX(64)});
}

TEST(CrcSlicing, RowsAreTheTableFollowedByZeroBytes) {
    EXPECT_EQ(kCrcSlices[0], ChunkCRC);
    for (const std::size_t row : {1, 7, 15}) {
        for (const std::size_t entry : {1, 0x80, 0xFF}) {
            // The vector starts zeroed, so row 7 with entry 0x80 stands for the byte 0x80 followed
            // by seven zero bytes.
            std::vector<std::uint8_t> message(row + 1);
            message[0] = static_cast<std::uint8_t>(entry);
            EXPECT_EQ(kCrcSlices[row][entry], CrcUpdateBytewise(0, message))
                << "row " << row << ", entry " << entry;
        }
    }
}

}  // namespace
}  // namespace velmora::firmware
