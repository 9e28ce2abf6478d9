// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "common/Error.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {
namespace {

// Nothing checks the range: the caller keeps at plus the number of bytes within ImageCapacity.
void Put(Image& image, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), image.ImageBuffer.begin() + static_cast<long>(at));
}

// Copies exactly text.size() bytes, zero bytes included, and appends no terminator, so a test
// decides what follows the text.
void PutText(Image& image, std::size_t at, std::string_view text) {
    std::memcpy(image.ImageBuffer.data() + at, text.data(), text.size());
}

TEST(ReadBE32, ReadsBigEndianUnsigned) {
    Image image;
    Put(image, 0, {0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(ReadBE32(image, 0), 65'536u);
    // Four bytes of 0xFF must give the largest unsigned value; a signed read would give -1.
    EXPECT_EQ(ReadBE32(image, 4), 4'294'967'295u);
    EXPECT_EQ(ReadBE32(image, 8), 0x12345678u);
}

TEST(ReadBE32, BytesPastTheBufferReadAsZero) {
    Image image;
    Put(image, ImageCapacity - 2, {0xAB, 0xCD});
    // The two bytes that exist keep their places as the high half, and the two beyond the buffer
    // count as zero in the low half.
    EXPECT_EQ(ReadBE32(image, ImageCapacity - 2), 0xABCD0000u);
    // Here a position plus 1 wraps to 0 in 32 bits, so the bounds check must not let the read come
    // round to the front of the image.
    EXPECT_EQ(ReadBE32(image, 0xFFFFFFFFu), 0u);
}

TEST(ReadChunkText, StopsAtTheFirstZeroByteAndKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        // Built with an explicit length where it holds a zero byte, since a string made from the
        // literal alone would end there.
        std::string field;  // 16 bytes
        std::string expected;
    };
    const Case cases[] = {
        {"zero-ended", std::string("ScriptGUI\0\xFF\xFF\xFF\xFF\xFF\xFF", 16), "ScriptGUI"},
        {"sixteen letters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"starts with zero", std::string("\0abcdefghijklmno", 16), ""},
        {"0xFF before the zero", std::string("\xFF\xFFv1\0zzzzzzzzzzz", 16), "\xFF\xFFv1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        PutText(image, 100, c.field);
        // This counts for the sixteen-letter case: with no zero byte in the field, only its width,
        // 100 up to 116, ends the text.
        PutText(image, 116, "TRAILING");  // must not run into the next field
        EXPECT_EQ(ReadChunkText(image, 100), c.expected);
    }
}

TEST(ChunkHeader, ReadsTheCarriedGuiHeader) {
    Image image;
    const std::size_t at = 0xA0000;
    // Four big-endian words in the order Id, Length, Offset, CRC; Length is 0x0000C508, or 0xC5 *
    // 256 + 8 = 50,440.
    Put(image, at,
        {0x0E, 0xF1, 0x01, 0x00, 0x00, 0x00, 0xC5, 0x08, 0x00, 0x01, 0x00, 0x00, 0x5B, 0x3B, 0xBC,
         0xEF});
    PutText(image, at + 16, std::string("ScriptGUI\0\xFF\xFF\xFF\xFF\xFF\xFF", 16));
    const ChunkHeader header = ReadChunkHeader(image, at);
    EXPECT_EQ(header.Id, 0x0EF10100u);
    EXPECT_EQ(header.Length, 50'440u);
    EXPECT_EQ(header.Offset, 65'536u);
    EXPECT_EQ(header.CRC, 0x5B3BBCEFu);
    EXPECT_EQ(header.Name, "ScriptGUI");
    // Length counts from the Name field on, so the 16 bytes before it are added.
    EXPECT_EQ(header.Length + 16, 50'456u);  // the whole chunk
}

TEST(WriteChunkHeader, LaysOutFieldsLikeTheCarriedChunksAndReadsBack) {
    const ChunkHeader written{.Id = 0x0EF10100,
                              .Length = 50'440,
                              .Offset = 0x10000,
                              .CRC = 0x5B3BBCEF,
                              .Name = "ScriptGUI",
                              .Version = "1.0.0",
                              .Date = "2006-8-31"};
    Image image;
    WriteChunkHeader(std::span(image.ImageBuffer).subspan<0, kChunkHeaderSize>(), written);
    const ChunkHeader read = ReadChunkHeader(image, 0);
    EXPECT_EQ(read.Id, written.Id);
    EXPECT_EQ(read.Length, written.Length);
    EXPECT_EQ(read.Offset, written.Offset);
    EXPECT_EQ(read.CRC, written.CRC);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.Version, written.Version);
    EXPECT_EQ(read.Date, written.Date);
    // Reading back can't show the padding, because ReadChunkText stops at the first zero byte; the
    // raw bytes are checked instead. Name starts at 16, so its nine letters end at byte 24 and its
    // last byte is 31.
    EXPECT_EQ(image.ImageBuffer[16 + 9], 0);      // zero after "ScriptGUI"
    EXPECT_EQ(image.ImageBuffer[16 + 10], 0xFF);  // then 0xFF up to the field's end
    EXPECT_EQ(image.ImageBuffer[31], 0xFF);
    for (std::size_t i = kChunkReservedAt; i < kChunkHeaderSize; ++i) {
        EXPECT_EQ(image.ImageBuffer[i], 0xFF) << i;
    }
}

TEST(WriteChunkHeader, SixteenLetterTextHasNoZeroAndLongerIsRefused) {
    std::array<std::uint8_t, kChunkHeaderSize> out{};
    WriteChunkHeader(out, {.Name = "ABCDEFGHIJKLMNOP"});
    // The sixteenth letter takes the field's last byte, 16 + 15 = 31, which leaves no room for a
    // zero. Such a text still reads back whole, but a seventeenth letter has to throw rather than
    // be cut off.
    EXPECT_EQ(out[31], 'P');
    EXPECT_EQ(out[32], 0);  // Version, empty
    EXPECT_THROW(WriteChunkHeader(out, {.Name = "ABCDEFGHIJKLMNOPQ"}), Error);
}

}  // namespace
}  // namespace velmora::firmware
