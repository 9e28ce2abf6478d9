// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "firmware/ChunkEdit.h"
#include "firmware/ImageBuffer.h"
#include "fuzz/FirmwareInput.h"

namespace velmora::fuzz {

// The knobs of the workbench harness, the first kWorkbenchKnobBytes bytes of its input:
//   1 byte   which chunk of the chain gets a new payload (modulo the chain's length)
//   3 bytes  the new payload's size, big-endian, modulo kMostPayload + 1 (0 is refused):
//            enough to cross any boundary a chunk can meet, small enough to keep runs fast
//   1 byte   the first byte of the payload; each next one is 7 more
//   1 byte   bit 0 set: the chunk may grow over anything (--overwrite-tail)
//   3 bytes  which byte of the file diff sees changed (modulo the file's length)
//   1 byte   what that byte is XORed with (0 stands for 0xFF)
inline constexpr std::size_t kWorkbenchKnobBytes = 10;
inline constexpr std::uint32_t kMostPayload = 0x40000;

struct WorkbenchKnobs {
    std::uint8_t chunk = 0;
    std::uint32_t payloadSize = 0;
    std::uint8_t payloadStart = 0;
    firmware::GrowOver growOver = firmware::GrowOver::ErasedFlash;
    std::uint32_t changeAt = 0;
    std::uint8_t changeBy = 0xFF;

    static WorkbenchKnobs Of(std::span<const std::uint8_t> input) {
        const auto field = [&](std::size_t at) { return Field(input.subspan(at)); };
        WorkbenchKnobs knobs;
        knobs.chunk = input[0];
        knobs.payloadSize = field(1) % (kMostPayload + 1);
        knobs.payloadStart = input[4];
        knobs.growOver =
            (input[5] & 1) != 0 ? firmware::GrowOver::Anything : firmware::GrowOver::ErasedFlash;
        knobs.changeAt = field(6);
        knobs.changeBy = input[9] != 0 ? input[9] : 0xFF;
        return knobs;
    }

    // The payload's bytes repeat every 256: the first 256 are made, the rest copied.
    std::vector<std::uint8_t> Payload() const {
        std::vector<std::uint8_t> payload(payloadSize);
        for (std::size_t i = 0; i < std::min<std::size_t>(payload.size(), 256); ++i) {
            payload[i] = static_cast<std::uint8_t>(payloadStart + 7 * i);
        }
        for (std::size_t done = 256; done < payload.size(); done *= 2) {
            std::memcpy(payload.data() + done, payload.data(),
                        std::min(done, payload.size() - done));
        }
        return payload;
    }

    // The knob bytes that read back as these knobs.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes{chunk};
        AppendField(bytes, payloadSize);
        bytes.push_back(payloadStart);
        bytes.push_back(growOver == firmware::GrowOver::Anything ? 1 : 0);
        AppendField(bytes, changeAt);
        bytes.push_back(changeBy);
        return bytes;
    }
};

}  // namespace velmora::fuzz
