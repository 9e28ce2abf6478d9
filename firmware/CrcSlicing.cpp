// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/CrcSlicing.h"

#include "common/ByteOrder.h"

namespace velmora::firmware {

std::uint32_t CrcUpdateSliced(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    while (bytes.size() >= kCrcSliceCount) {
        // The register enters through the step's first four bytes, most significant first.
        const std::uint32_t front = crc ^ ReadBigEndian(bytes, 0);
        crc = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            crc ^= kCrcSlices[kCrcSliceCount - 1 - i][(front >> (24 - 8 * i)) & 0xFF];
        }
        for (std::size_t i = 4; i < kCrcSliceCount; ++i) {
            crc ^= kCrcSlices[kCrcSliceCount - 1 - i][bytes[i]];
        }
        bytes = bytes.subspan(kCrcSliceCount);
    }
    return CrcUpdateBytewise(crc, bytes);
}

}  // namespace velmora::firmware
