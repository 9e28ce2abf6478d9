// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ChunkHeader.h"

#include <algorithm>
#include <array>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "firmware/ChunkCrc.h"

namespace velmora::firmware {
namespace {

// Turns the 128 header bytes at an image offset into a ChunkHeader and back, and builds the
// version report from the same fields. Image reads go through byteAt, which yields 0 past the end
// of the buffer, so a header cut short still parses. The two directions are not exact inverses:
// reading drops what follows a text's first zero byte, and writing puts 0xFF there.
std::uint8_t byteAt(const Image& image, std::uint64_t pos) {
    return pos < image.ImageBuffer.size() ? image.ImageBuffer[pos] : 0;
}

void writeText(std::span<std::uint8_t, kChunkHeaderSize> out, std::uint32_t at,
               std::string_view text) {
    // Exactly 16 characters fit, then without a closing zero. A longer text throws after
    // WriteChunkHeader has already stored the numbers and any earlier texts in `out`.
    if (text.size() > kChunkTextSize) {
        throw Error("Chunk text \"" + std::string(text) + "\" is longer than 16 bytes");
    }
    const auto field = out.subspan(at, kChunkTextSize);
    // Filling first leaves 0xFF behind the terminator: "1.02" becomes its four characters, one
    // zero and eleven 0xFF bytes.
    std::fill(field.begin(), field.end(), std::uint8_t{0xFF});
    std::copy(text.begin(), text.end(), field.begin());
    if (text.size() < kChunkTextSize) field[text.size()] = 0;
}

}  // namespace

std::uint32_t ReadBE32(const Image& image, std::uint64_t pos) {
    // A number cut off by the end of the buffer keeps its leading bytes: with only AB CD left it
    // reads as 0xABCD0000.
    const std::array<std::uint8_t, 4> bytes{byteAt(image, pos), byteAt(image, pos + 1),
                                            byteAt(image, pos + 2), byteAt(image, pos + 3)};
    return ReadBigEndian(bytes, 0);
}

std::string ReadChunkText(const Image& image, std::uint64_t pos) {
    std::string text;
    for (std::uint64_t i = 0; i < kChunkTextSize; ++i) {
        const std::uint8_t byte = byteAt(image, pos + i);
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

std::string ChunkVersionLine(const Image& image, std::uint32_t chunk, std::string_view prefix,
                             std::string_view dateLabel) {
    std::string line(prefix);
    const auto append = [&](std::uint64_t at, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            line.push_back(static_cast<char>(byteAt(image, at + i)));
    };
    append(chunk + kChunkVersionAt, 5);
    line += "  CRC = " + CrcHex(ReadBE32(image, chunk + kChunkCrcAt));
    line += dateLabel;
    append(chunk + kChunkDateAt, 11);
    // The fields were appended with their zero bytes, so the cut comes last. A Version of "1.2"
    // ends the line right there, without CRC or date; with no zero byte, find gives npos and the
    // whole line stays.
    return line.substr(0, line.find('\0'));
}

ChunkHeader ReadChunkHeader(const Image& image, std::uint64_t pos) {
    return ChunkHeader{
        .Id = ReadBE32(image, pos + kChunkIdAt),
        .Length = ReadBE32(image, pos + kChunkLengthAt),
        .Offset = ReadBE32(image, pos + kChunkOffsetAt),
        .CRC = ReadBE32(image, pos + kChunkCrcAt),
        .Name = ReadChunkText(image, pos + kChunkNameAt),
        .Version = ReadChunkText(image, pos + kChunkVersionAt),
        .Date = ReadChunkText(image, pos + kChunkDateAt),
    };
}

void WriteChunkHeader(std::span<std::uint8_t, kChunkHeaderSize> out, const ChunkHeader& header) {
    WriteBigEndian(out, kChunkIdAt, header.Id);
    WriteBigEndian(out, kChunkLengthAt, header.Length);
    WriteBigEndian(out, kChunkOffsetAt, header.Offset);
    WriteBigEndian(out, kChunkCrcAt, header.CRC);
    writeText(out, kChunkNameAt, header.Name);
    writeText(out, kChunkVersionAt, header.Version);
    writeText(out, kChunkDateAt, header.Date);
    std::fill(out.begin() + kChunkReservedAt, out.end(), std::uint8_t{0xFF});
}

}  // namespace velmora::firmware
