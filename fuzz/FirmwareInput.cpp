// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FirmwareInput.h"

#include <algorithm>

#include "firmware/ImageBuffer.h"

namespace velmora::fuzz {
namespace {

// Converts between fuzzer inputs and the firmware files they stand for. FirmwareFileOf reads an
// input; RawInput and SparseInput build inputs that it reads back, so a change to the record
// layout has to be made on both sides. A region's byte count is stored in one byte, hence the
// limit here.
constexpr std::size_t kLargestRegion = 255;

}  // namespace

std::uint32_t Field(std::span<const std::uint8_t> bytes) {
    return std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[2];
}

void AppendField(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 16; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void FirmwareFileOf(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& file) {
    file.clear();
    if (input.empty()) return;
    const std::uint8_t kind = input[0];
    input = input.subspan(1);
    if ((kind & kSparseInput) == 0) {
        file.assign(input.begin(), input.end());
        return;
    }
    if (input.size() < kFieldSize) return;
    const std::size_t length = std::min<std::size_t>(Field(input), firmware::ImageCapacity + 1);
    input = input.subspan(kFieldSize);
    file.assign(length, (kind & kErasedFill) != 0 ? 0xFF : 0x00);
    // A record needs its start and its count byte, so three bytes or fewer left over are ignored.
    while (input.size() > kFieldSize) {
        const std::size_t at = Field(input);
        const std::size_t count =
            std::min<std::size_t>(input[kFieldSize], input.size() - kFieldSize - 1);
        const auto bytes = input.subspan(kFieldSize + 1, count);
        input = input.subspan(kFieldSize + 1 + count);
        // The record is already consumed here, so a region starting past the end is skipped and
        // later ones still apply. Regions are written in input order, and where they overlap the
        // later one wins.
        if (at >= file.size()) continue;
        const std::size_t kept = std::min(count, file.size() - at);
        std::copy_n(bytes.begin(), kept, file.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

std::vector<std::uint8_t> RawInput(std::span<const std::uint8_t> file) {
    // The leading zero has the sparse bit clear, which marks the rest as the file itself.
    std::vector<std::uint8_t> input{0x00};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

std::vector<std::uint8_t> SparseInput(std::uint32_t length, std::span<const FileRegion> regions) {
    std::vector<std::uint8_t> input{kSparseInput};
    AppendField(input, length);
    for (const FileRegion& region : regions) {
        // A region of 600 bytes becomes records of 255, 255 and 90 bytes, starting at 0, 255 and
        // 510 from its place. An empty region writes no record.
        for (std::size_t done = 0; done < region.bytes.size(); done += kLargestRegion) {
            const auto piece =
                region.bytes.subspan(done, std::min(kLargestRegion, region.bytes.size() - done));
            AppendField(input, static_cast<std::uint32_t>(region.at + done));
            input.push_back(static_cast<std::uint8_t>(piece.size()));
            input.insert(input.end(), piece.begin(), piece.end());
        }
    }
    return input;
}

}  // namespace velmora::fuzz
