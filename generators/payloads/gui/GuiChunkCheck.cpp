// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/GuiChunkCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "brandgui/GuiInflate.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "generators/payloads/gui/CarriedMarks.h"

namespace velmora::payloads {
namespace {

// Compares a finished chunk with its table row and throws at the first mismatch. Size, header
// fields and CRC come first; then the payload is inflated or, when the row's inflated size is
// zero, copied as it is, and its opening bytes are tested. The marks come last and are looked up
// in the chunk's own bytes, not in the inflated data.
constexpr std::array<std::uint8_t, 4> kGuiDataMagic{0x01, 0x54, 0x4D, 0x53};

void Expect(bool holds, const std::string& label, const std::string& what) {
    if (!holds) throw Error(label + ": " + what);
}

}  // namespace

void CheckGuiChunk(std::span<const std::uint8_t> bytes, const brandgui::GuiChunk& chunk) {
    const std::string label = std::string(chunk.resourceName) + " chunk at slot offset " +
                              std::to_string(chunk.slotOffset);
    Expect(bytes.size() == brandgui::ChunkSize(chunk), label, "wrong chunk size");
    Expect(ReadBigEndian(bytes, firmware::kChunkLengthAt) == chunk.Length, label,
           "wrong Length field");
    Expect(ReadBigEndian(bytes, firmware::kChunkCrcAt) == chunk.CRC, label, "wrong CRC field");
    const std::uint32_t crc = firmware::CrcOf(bytes.subspan(firmware::kChunkNameAt));
    Expect(crc == chunk.CRC, label, "the bytes' CRC is " + firmware::CrcHex(crc));

    const auto payload = bytes.subspan(firmware::kChunkHeaderSize);
    std::vector<std::uint8_t> data(payload.begin(), payload.end());
    if (chunk.inflatedSize != 0) {
        std::optional<std::vector<std::uint8_t>> inflated =
            brandgui::InflatedWhole(payload, chunk.inflatedSize);
        Expect(inflated.has_value(), label,
               "the GUI data is not one zlib stream ending at the chunk's end");
        data = std::move(*inflated);
    }
    Expect(data.size() == (chunk.inflatedSize == 0 ? payload.size() : chunk.inflatedSize), label,
           "GUI data of " + std::to_string(data.size()) + " bytes");
    Expect(std::equal(kGuiDataMagic.begin(), kGuiDataMagic.end(), data.begin()), label,
           "GUI data does not begin with 01 54 4D 53");

    for (const MarkPresence& presence : MarkPresences(chunk)) {
        const std::string_view mark = presence.mark.place.bytes;
        const std::uint32_t inChunk = brandgui::MarkInChunk(presence.mark);
        const bool holds = std::equal(mark.begin(), mark.end(), bytes.begin() + inChunk);
        Expect(holds == presence.carried, label,
               std::string(presence.carried ? "lacks" : "wrongly holds") + " the mark at +" +
                   std::to_string(inChunk));
    }
}

}  // namespace velmora::payloads
