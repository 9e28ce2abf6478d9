// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/GuiChunkMaker.h"

#include <algorithm>
#include <span>
#include <string>

#include "firmware/ChunkHeader.h"
#include "generators/payloads/gui/CarriedMarks.h"
#include "generators/payloads/gui/CrcSteering.h"
#include "generators/payloads/gui/DeterministicRandom.h"
#include "generators/payloads/gui/GuiChunkCheck.h"
#include "generators/payloads/gui/GuiData.h"
#include "generators/payloads/gui/SteeringCandidates.h"
#include "generators/payloads/gui/ZlibStoredFront.h"
#include "generators/payloads/gui/ZlibStreamFit.h"

namespace velmora::payloads {
namespace {

using firmware::kChunkHeaderSize;

// About three in ten bitmap pixels scattered: uncompressed GUI data needs no size fit.
constexpr std::uint32_t kUncompressedNoise = 0x50000000;
// The chunk's CRC covers its bytes from the Name field on.
constexpr std::size_t kCoveredAt = firmware::kChunkNameAt;

bool Compressed(const brandgui::GuiChunk& chunk) {
    return chunk.inflatedSize != 0;
}

// Length counts the 112 covered header bytes before the payload.
std::size_t PayloadSize(const brandgui::GuiChunk& chunk) {
    return chunk.Length - (kChunkHeaderSize - kCoveredAt);
}

// Chunk offset of GUI data byte 0; in the 0xF0000 layout it sits in the stream's stored
// block, so marks and steering bytes there are data bytes as much as stream bytes.
std::size_t DataInChunk(const brandgui::GuiChunk& chunk) {
    return kChunkHeaderSize + (Compressed(chunk) ? kStoredDataAt : 0);
}

std::uint64_t SeedOf(const brandgui::GuiChunk& chunk) {
    return Mix64(static_cast<std::uint64_t>(chunk.layout) << 8 |
                 static_cast<std::uint64_t>(chunk.brand));
}

std::vector<std::uint8_t> DataWithMarks(const brandgui::GuiChunk& chunk, std::uint32_t noise) {
    const std::size_t size = Compressed(chunk) ? chunk.inflatedSize : PayloadSize(chunk);
    std::vector<std::uint8_t> data = MakeGuiData({size, SeedOf(chunk), noise});
    for (const MarkPresence& presence : MarkPresences(chunk)) {
        if (!presence.carried) continue;
        const std::string_view bytes = presence.mark.place.bytes;
        std::copy(bytes.begin(), bytes.end(),
                  data.begin() + (brandgui::MarkInChunk(presence.mark) - DataInChunk(chunk)));
    }
    return data;
}

// Data index just past the last mark of the layout: steering windows start there, so
// they never touch a mark.
std::size_t MarksEnd(const brandgui::GuiChunk& chunk) {
    std::size_t end = 0;
    for (const MarkPresence& presence : MarkPresences(chunk)) {
        end = std::max(end, brandgui::MarkInChunk(presence.mark) +
                                presence.mark.place.bytes.size() - DataInChunk(chunk));
    }
    return end;
}

}  // namespace

std::vector<std::uint8_t> MakeGuiChunk(const brandgui::GuiChunk& chunk) {
    std::vector<std::uint8_t> bytes(kChunkHeaderSize);
    firmware::WriteChunkHeader(
        std::span<std::uint8_t, kChunkHeaderSize>(bytes.data(), kChunkHeaderSize),
        {.Id = brandgui::kGuiChunkId,
         .Length = chunk.Length,
         .Offset = brandgui::kGuiChunkOffset,
         .CRC = chunk.CRC,
         .Name = std::string(brandgui::kGuiChunkName),
         .Version = std::string(chunk.Version),
         .Date = std::string(chunk.Date)});

    const std::size_t dataAt = DataInChunk(chunk) - kCoveredAt;  // in the covered bytes
    std::vector<CrcCandidate> candidates;
    if (Compressed(chunk)) {
        // The palette is always stored verbatim, so the steering windows can lie in it.
        const std::vector<std::uint8_t> stream =
            FitZlibStream([&chunk](std::uint32_t noise) { return DataWithMarks(chunk, noise); },
                          kGuiDataPaletteEnd, PayloadSize(chunk));
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        candidates =
            AdlerNeutralWindows(std::span(bytes).subspan(kCoveredAt), dataAt + MarksEnd(chunk),
                                dataAt + kGuiDataPaletteEnd, kMaxCrcCandidates);
    } else {
        const std::vector<std::uint8_t> data = DataWithMarks(chunk, kUncompressedNoise);
        bytes.insert(bytes.end(), data.begin(), data.end());
        candidates = BitFlipCandidates(dataAt + kGuiDataBuildTagAt, kGuiDataBuildTagSize);
    }
    SteerCrc(std::span(bytes).subspan(kCoveredAt), candidates, chunk.CRC);
    CheckGuiChunk(bytes, chunk);
    return bytes;
}

}  // namespace velmora::payloads
