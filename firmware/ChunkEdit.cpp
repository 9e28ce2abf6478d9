// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkEdit.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "firmware/ChainFields.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

// Takes chunks or their payloads out of a firmware image, and builds the bytes of an image in
// which one chunk has a new payload. The loaded image is never altered: WithChunkPayload edits a
// copy and returns it, and an exception leaves the caller with no changed bytes at all. The chunk
// entry must describe the image passed with it, because its Offset, Length and CRC decide how much
// room there is and which fields change. The payload goes in before the CRC is computed, since the
// CRC covers it.
constexpr std::uint8_t kErasedFlash = 0xFF;

// How a refused payload replacement begins its message.
std::string PayloadRefused(const Image& image, const ChunkEntry& chunk) {
    return "Cannot replace the payload of " + ChunkNamed(chunk) + " in " +
           image.CurrentFirmwareFile + ": ";
}

// Refuses, starting the message with `refused`, when bytes `from` .. `to` of the file (as far
// as it goes) are not all erased flash: what lies there is told, its first bytes shown.
void RequireErasedFlash(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t to,
                        const std::string& refused) {
    // Growth that starts at the end of the file covers no existing bytes. The return also keeps
    // the subspan below in range.
    if (from >= file.size()) return;
    const auto behind = file.subspan(from, std::min<std::uint64_t>(to, file.size()) - from);
    const auto data = [](std::uint8_t b) { return b != kErasedFlash; };
    const auto first = std::ranges::find_if(behind, data);
    if (first == behind.end()) return;
    std::string shown;
    // The bytes are shown from the first one that is not 0xFF, at most eight, each with a leading
    // space; the first space is cut off in the message.
    for (auto byte = first; byte != behind.end() && byte - first < 8; ++byte) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", *byte);
        shown += hex;
    }
    // The number told counts only bytes other than 0xFF. For FF 12 FF 34 from 0x200 it is 2, the
    // first at 0x00000201, and the bytes shown are 12 FF 34.
    throw GrowsOverData(refused + std::to_string(std::ranges::count_if(behind, data)) +
                        " bytes behind it that are not erased flash (0xFF), the first at " +
                        OffsetHex(from + static_cast<std::uint64_t>(first - behind.begin())) +
                        " (" + shown.substr(1) + (behind.end() - first > 8 ? " ..." : "") +
                        "); nothing was written");
}

}  // namespace

// A given descriptor is read instead of the file, and `path` then serves to name the input. An
// empty result means that there was more than ImageCapacity bytes, so oversized input is refused
// and not cut short.
std::vector<std::uint8_t> ReadNewPayload(const std::string& path, std::optional<int> descriptor) {
    std::optional<std::vector<std::uint8_t>> bytes =
        descriptor ? ReadDescriptorUpTo(*descriptor, ImageCapacity, path)
                   : ReadFileUpTo(path, ImageCapacity);
    if (!bytes) {
        throw Error("Cannot read " + path + ": the " + (descriptor ? "input" : "file") +
                    " is larger than " + std::to_string(ImageCapacity) +
                    " bytes, more than a firmware image holds");
    }
    return std::move(*bytes);
}

std::vector<std::uint8_t> ChunkBytes(const Image& image, const ChunkEntry& chunk, ChunkPart part) {
    const std::uint64_t end = ChunkEnd(chunk.offset, chunk.header.Length);
    if (end > image.ImageLength) {
        throw Error("Cannot take " + ChunkNamed(chunk) + " out of " + image.CurrentFirmwareFile +
                    ": its Length " + std::to_string(chunk.header.Length) + " ends at byte " +
                    std::to_string(end) + ", past the file's " + std::to_string(image.ImageLength) +
                    " bytes");
    }
    std::uint64_t begin = chunk.offset;
    if (part == ChunkPart::Payload) {
        // Length counts the header from Name onwards as well as the payload. A smaller value would
        // put the payload's begin behind its end; a Length equal to that header part gives an
        // empty payload.
        if (chunk.header.Length < kChunkCoveredHeaderSize) {
            throw Error("Cannot take the payload of " + ChunkNamed(chunk) + " out of " +
                        image.CurrentFirmwareFile + ": its Length " +
                        std::to_string(chunk.header.Length) + " is shorter than its header");
        }
        begin += kChunkHeaderSize;
    }
    return {image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(begin),
            image.ImageBuffer.begin() + static_cast<std::ptrdiff_t>(end)};
}

namespace {

void RequireNonEmptyPayload(const Image& image, const ChunkEntry& chunk,
                            std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        throw Error(PayloadRefused(image, chunk) + "the new payload is empty; nothing was written");
    }
}

}  // namespace

std::vector<std::uint8_t> ImageWithChunkPayload(const Image& image,
                                                std::span<const ChunkEntry> chain,
                                                const ChunkEntry& chunk,
                                                std::span<const std::uint8_t> payload,
                                                GrowOver growOver) {
    RequireNonEmptyPayload(image, chunk, payload);
    const std::string refused = PayloadRefused(image, chunk);
    const std::uint64_t newEnd = std::uint64_t{chunk.offset} + kChunkHeaderSize + payload.size();
    const std::uint64_t next = chunk.header.Offset != 0
                                   ? std::uint64_t{chunk.offset} + chunk.header.Offset
                                   : std::uint64_t{ImageCapacity};
    if (chunk.header.Offset != 0 && newEnd > next) {
        throw Error(refused + "a payload of " + std::to_string(payload.size()) +
                    " bytes would run into the next chunk at " + OffsetHex(next) +
                    "; nothing was written");
    }
    if (newEnd > ImageCapacity) {
        throw Error(refused + "a payload of " + std::to_string(payload.size()) +
                    " bytes would end the chunk past " + std::to_string(ImageCapacity) +
                    " bytes, the most a firmware image holds; nothing was written");
    }
    const std::span<const std::uint8_t> old = std::span(image.ImageBuffer).first(image.ImageLength);
    // The chunk's own bytes: its header, and its Length as far as the file and the next
    // chunk go.
    const std::uint64_t oldEnd =
        std::min({std::max<std::uint64_t>(ChunkEnd(chunk.offset, chunk.header.Length),
                                          std::uint64_t{chunk.offset} + kChunkHeaderSize),
                  next, std::uint64_t{old.size()}});
    if (growOver == GrowOver::ErasedFlash && newEnd > oldEnd) {
        RequireErasedFlash(old, oldEnd, newEnd,
                           refused + "a payload of " + std::to_string(payload.size()) +
                               " bytes would grow the chunk over ");
    }
    std::vector<std::uint8_t> bytes(old.begin(), old.end());
    // A file that ends before the new end grows; the payload fills the new bytes but for a
    // header the file cut short, whose missing bytes are completed with the zero bytes they
    // are read as now, so that its Name, Version and Date stay as they read.
    if (bytes.size() < newEnd) bytes.resize(newEnd, 0x00);
    const auto at = [&](std::uint64_t offset) {
        return bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    };
    if (oldEnd > newEnd) std::fill(at(newEnd), at(oldEnd), kErasedFlash);
    std::copy(payload.begin(), payload.end(), at(std::uint64_t{chunk.offset} + kChunkHeaderSize));
    const auto length = static_cast<std::uint32_t>(kChunkCoveredHeaderSize + payload.size());
    if (length != chunk.header.Length) {
        RequireOutsideChainFields(chain, chunk, kChunkLengthAt, 4, "Length", refused);
    }
    WriteBigEndian(bytes, chunk.offset + kChunkLengthAt, length);
    const std::uint32_t crc = CrcOf(std::span(bytes).subspan(chunk.offset + kChunkNameAt, length));
    if (crc != chunk.header.CRC)
        RequireOutsideChainFields(chain, chunk, kChunkCrcAt, 4, "CRC", refused);
    WriteBigEndian(bytes, chunk.offset + kChunkCrcAt, crc);
    return bytes;
}

}  // namespace velmora::firmware
