/*
 * Turns a palette animation into the bytes of a GIF89a file that repeats forever. The input is
 * checked in full before a byte is written, so the writing code can rely on its ranges. The bytes
 * then go out strictly in file order: header, shared colour table, loop extension, and for each
 * frame a control block, an image descriptor and its compressed indexes. One byte buffer collects
 * everything and is moved out at the end.
 */
#include "app/resources/generator/GifEncoder.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/resources/generator/GifLzw.h"
#include "common/Error.h"

namespace velmora::resources {
namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kMaxSubBlock = 255;

// Throws on the first rule broken. The order matters: the frame checks rely on a valid size and
// palette.
void Validate(const GifAnimation& animation) {
    const auto fail = [](const std::string& why) {
        throw Error("Cannot encode the animated picture: " + why);
    };
    if (animation.width < 1 || animation.width > 0xFFFF || animation.height < 1 ||
        animation.height > 0xFFFF) {
        fail("its size must be 1 to 65535 pixels each way");
    }
    if (animation.palette.empty() || animation.palette.size() > 256) {
        fail("its palette must hold 1 to 256 colours");
    }
    if (animation.frames.empty()) fail("it has no frame");
    if (animation.frameDelayCentiseconds < 0 || animation.frameDelayCentiseconds > 0xFFFF) {
        fail("its frame delay must be 0 to 65535 hundredths of a second");
    }
    // Widened before multiplying, since 65535 by 65535 does not fit a 32-bit int.
    const auto pixels = static_cast<std::size_t>(animation.width) * animation.height;
    for (std::size_t f = 0; f < animation.frames.size(); ++f) {
        const auto& frame = animation.frames[f];
        if (frame.size() != pixels) fail("frame " + std::to_string(f) + " has the wrong size");
        // The size check above guarantees at least one pixel, so the iterator can be dereferenced.
        const auto highest = *std::max_element(frame.begin(), frame.end());
        if (highest >= animation.palette.size()) {
            fail("frame " + std::to_string(f) + " uses a colour outside the palette");
        }
    }
}

// Bits per index of the colour table: the table holds 2^bits colours, 2 at least.
int PaletteBits(std::size_t colours) {
    // Starts at 1 because the GIF header cannot state a table of fewer than two colours. Five
    // colours give 3 bits, a table of eight; 256 give 8 bits.
    int bits = 1;
    while ((std::size_t{1} << bits) < colours) ++bits;
    return bits;
}

class GifBytes {
  public:
    // Keeps the low 8 bits only, so callers must pass values already in range.
    void Byte(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    // 300 is written as 0x2C, 0x01.
    void Word(int value) {  // little-endian, as every GIF number
        Byte(value & 0xFF);
        Byte(value >> 8 & 0xFF);
    }
    void Text(std::string_view text) {
        for (const char c : text) Byte(c);
    }
    // Data cut into sub-blocks of at most 255 bytes, closed by an empty one.
    void SubBlocks(const std::vector<std::uint8_t>& data) {
        // 300 bytes become 255 and its data, 45 and its data, then the closing 0. Empty data
        // writes the closing 0 alone.
        for (std::size_t at = 0; at < data.size(); at += kMaxSubBlock) {
            const auto length = std::min<std::size_t>(kMaxSubBlock, data.size() - at);
            Byte(static_cast<int>(length));
            bytes_.insert(bytes_.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        Byte(0);
    }
    // Moves the buffer out, so this must be the last call on the object.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> EncodeGif(const GifAnimation& animation) {
    Validate(animation);
    const int bits = PaletteBits(animation.palette.size());
    GifBytes gif;

    gif.Text("GIF89a");
    gif.Word(animation.width);
    gif.Word(animation.height);
    // Global colour table present, 8 bits per primary, table of 2^bits entries.
    gif.Byte(0x80 | 7 << 4 | (bits - 1));
    gif.Byte(0);  // background colour index
    gif.Byte(0);  // no aspect ratio
    // The header promised 2^bits entries, so the table is filled up with value-initialised
    // colours. Five colours are followed by three fillers, which no pixel can refer to after
    // validation.
    for (int i = 0; i < 1 << bits; ++i) {
        const GifColor colour =
            i < static_cast<int>(animation.palette.size()) ? animation.palette[i] : GifColor{};
        gif.Byte(colour.red);
        gif.Byte(colour.green);
        gif.Byte(colour.blue);
    }

    // Loop count 0 asks the player to repeat forever.
    gif.Byte(kExtensionIntroducer);
    gif.Byte(kApplicationLabel);
    // The length of the identifier text that follows.
    gif.Byte(11);
    gif.Text("NETSCAPE2.0");
    // Written as 3, 1, 0, 0, 0: block length, sub-block number 1, the two-byte loop count, and the
    // closing empty block.
    gif.SubBlocks({1, 0, 0});

    // GIF does not allow an LZW code size below 2, so a two-colour picture has a 1-bit table but a
    // code size of 2.
    const int minimumCodeSize = std::max(2, bits);
    for (const auto& frame : animation.frames) {
        gif.Byte(kExtensionIntroducer);
        gif.Byte(kGraphicControlLabel);
        // Counts the flags, the two delay bytes and the transparent index; the 0 after them closes
        // the block.
        gif.Byte(4);
        gif.Byte(1 << 2);  // each frame stays until the next covers it; no transparency
        gif.Word(animation.frameDelayCentiseconds);
        gif.Byte(0);  // transparent index, unused
        gif.Byte(0);

        gif.Byte(kImageSeparator);
        // Left and top offsets: each frame covers the whole canvas from its corner.
        gif.Word(0);
        gif.Word(0);
        gif.Word(animation.width);
        gif.Word(animation.height);
        gif.Byte(0);  // no local colour table, not interlaced
        gif.Byte(minimumCodeSize);
        // Each frame is compressed by itself, with a fresh code table. The decoder needs the code
        // size written just before to read it.
        gif.SubBlocks(CompressGifLzw(frame, minimumCodeSize));
    }
    gif.Byte(kTrailer);
    return gif.Take();
}

}  // namespace velmora::resources
