#include "firmware/ChunkHeader.h"

#include <algorithm>
#include <array>

#include "common/ByteOrder.h"
#include "common/Error.h"

namespace velmora::firmware {
namespace {

std::uint8_t byteAt(const Image& image, std::uint64_t pos) {
    return pos < image.ImageBuffer.size() ? image.ImageBuffer[pos] : 0;
}

void writeText(std::span<std::uint8_t, ChunkHeaderSize> out, std::uint32_t at,
               std::string_view text) {
    if (text.size() > ChunkTextSize) {
        throw Error("Chunk text \"" + std::string(text) + "\" is longer than 16 bytes");
    }
    const auto field = out.subspan(at, ChunkTextSize);
    std::fill(field.begin(), field.end(), std::uint8_t{0xFF});
    std::copy(text.begin(), text.end(), field.begin());
    if (text.size() < ChunkTextSize) field[text.size()] = 0;
}

}  // namespace

std::uint32_t ReadBE32(const Image& image, std::uint64_t pos) {
    const std::array<std::uint8_t, 4> bytes{byteAt(image, pos), byteAt(image, pos + 1),
                                            byteAt(image, pos + 2), byteAt(image, pos + 3)};
    return ReadBigEndian(bytes, 0);
}

std::string ReadChunkText(const Image& image, std::uint64_t pos) {
    std::string text;
    for (std::uint64_t i = 0; i < ChunkTextSize; ++i) {
        const std::uint8_t byte = byteAt(image, pos + i);
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

ChunkHeader ReadChunkHeader(const Image& image, std::uint64_t pos) {
    return ChunkHeader{
        .Id = ReadBE32(image, pos + ChunkIdAt),
        .Length = ReadBE32(image, pos + ChunkLengthAt),
        .Offset = ReadBE32(image, pos + ChunkOffsetAt),
        .CRC = ReadBE32(image, pos + ChunkCrcAt),
        .Name = ReadChunkText(image, pos + ChunkNameAt),
        .Version = ReadChunkText(image, pos + ChunkVersionAt),
        .Date = ReadChunkText(image, pos + ChunkDateAt),
    };
}

void WriteChunkHeader(std::span<std::uint8_t, ChunkHeaderSize> out, const ChunkHeader& header) {
    WriteBigEndian(out, ChunkIdAt, header.Id);
    WriteBigEndian(out, ChunkLengthAt, header.Length);
    WriteBigEndian(out, ChunkOffsetAt, header.Offset);
    WriteBigEndian(out, ChunkCrcAt, header.CRC);
    writeText(out, ChunkNameAt, header.Name);
    writeText(out, ChunkVersionAt, header.Version);
    writeText(out, ChunkDateAt, header.Date);
    std::fill(out.begin() + ChunkReservedAt, out.end(), std::uint8_t{0xFF});
}

}  // namespace velmora::firmware
