/*
 * Checks the GIF writer at two levels. The LZW stream is decoded by a strict reader written here,
 * which rejects wrong code widths and stray trailing bytes that a lenient decoder might let pass.
 * Whole files are then read back through Qt and compared with the source pixel by pixel, along
 * with frame count, delay and looping. Generated noise and runs feed both levels, so failures can
 * be reproduced. A last test spoils one property at a time and expects the encoder to refuse.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/resources/generator/GifEncoder.h"
#include "app/resources/generator/GifLzw.h"
#include "common/Error.h"

namespace velmora::resources {
namespace {

// Reproducible pseudo-random indexes below `colours`.
std::vector<std::uint8_t> Noise(std::size_t count, int colours, std::uint32_t seed) {
    // `colours` must be 1 to 256, so that the remainder is defined and fits a byte.
    std::vector<std::uint8_t> indexes(count);
    for (auto& index : indexes) {
        // Unsigned arithmetic wraps at 2^32, which gives the same sequence on every platform.
        seed = seed * 1664525u + 1013904223u;
        // Takes the upper half of the state, because the low bits of such a generator repeat after
        // short periods. Seed 0 with four colours gives 15470 here, so the first index is 2.
        index = static_cast<std::uint8_t>((seed >> 16) % static_cast<std::uint32_t>(colours));
    }
    return indexes;
}

// Runs of one index, 37 long, cycling through the colours: long repeats that widen the codes.
std::vector<std::uint8_t> Runs(std::size_t count, int colours, std::uint32_t seed) {
    std::vector<std::uint8_t> indexes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The seed shifts the starting colour: with three colours and seed 1, the first 37 pixels
        // are 1, the next 37 are 2, then 0.
        indexes[i] = static_cast<std::uint8_t>((i / 37 + seed) % static_cast<std::size_t>(colours));
    }
    return indexes;
}

// A strict reader of one GIF LZW code stream: the codes must decode to exactly the
// pixels, end with the end code at the width the encoder must use, and leave no more than
// the padding of the last byte.
std::vector<std::uint8_t> DecodeStrictly(const std::vector<std::uint8_t>& stream,
                                         int minimumCodeSize) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    std::size_t bitAt = 0;
    // Reads the least significant bit first and carries the position over from code to code, since
    // codes cross byte boundaries. Clear code 4 at width 3 arrives as the bits 0, 0, 1.
    const auto readCode = [&](int width) {
        int code = 0;
        for (int bit = 0; bit < width; ++bit, ++bitAt) {
            if (bitAt / 8 >= stream.size()) throw std::runtime_error("stream ends early");
            code |= (stream[bitAt / 8] >> (bitAt % 8) & 1) << bit;
        }
        return code;
    };
    std::vector<std::vector<std::uint8_t>> table;
    const auto reset = [&] {
        // Two empty slots stand for the clear and end codes, so the first learned string gets the
        // number the encoder gives it: 6 for a code size of 2.
        table.assign(clearCode + 2, {});
        for (int i = 0; i < clearCode; ++i) table[i] = {static_cast<std::uint8_t>(i)};
    };
    std::vector<std::uint8_t> pixels;
    int width = minimumCodeSize + 1;
    // -1 means that no code precedes this one since the last clear, so there is nothing to learn
    // from yet.
    int previous = -1;
    if (readCode(width) != clearCode) throw std::runtime_error("no clear code first");
    reset();
    for (;;) {
        const int code = readCode(width);
        if (code == endCode) break;
        if (code == clearCode) {
            // A clear code resets the table, the width and the previous code together; keeping any
            // of them would put reader and encoder out of step.
            reset();
            width = minimumCodeSize + 1;
            previous = -1;
            continue;
        }
        std::vector<std::uint8_t> entry;
        if (code < static_cast<int>(table.size())) {
            entry = table[code];
        } else if (code == static_cast<int>(table.size()) && previous >= 0) {
            // The code names the very string this step is about to learn, which must be the
            // previous string plus its own first index. Pixels 1, 1, 1 at code size 2 are sent as
            // 4, 1, 6, 5: when 6 arrives the table holds only 0 to 5, and it decodes to 1, 1.
            entry = table[previous];
            entry.push_back(table[previous][0]);
        } else {
            throw std::runtime_error("code beyond the table");
        }
        // Codes stop at 12 bits, so a table of 4096 entries learns no more until it is cleared.
        if (previous >= 0 && table.size() < 4096) {
            auto learned = table[previous];
            learned.push_back(entry[0]);
            table.push_back(learned);
        }
        // Widens as soon as the next code could need another bit. At code size 2 the table has 6
        // entries after the first code, 7 after the second and 8 after the third, so the fourth is
        // read with 4 bits. The end code is read at this width too.
        if (static_cast<int>(table.size()) >= 1 << width && width < 12) ++width;
        pixels.insert(pixels.end(), entry.begin(), entry.end());
        previous = code;
    }
    // Up to 7 unused bits may fill the last byte; 8 or more would mean a whole byte too many.
    if (stream.size() * 8 - bitAt >= 8) {
        throw std::runtime_error("bytes left after the end code");
    }
    return pixels;
}

TEST(GifLzw, EveryLengthDecodesToItsPixelsAndEndsCleanly) {
    // Every length up to 700 ends once at every code width change of a 4-colour stream.
    for (std::size_t length = 0; length <= 700; ++length) {
        // The length is also the seed, so each length gets its own sequence. Length 0 covers the
        // stream that holds only a clear and an end code.
        const auto pixels = Noise(length, 4, static_cast<std::uint32_t>(length));
        EXPECT_EQ(DecodeStrictly(CompressGifLzw(pixels, 2), 2), pixels) << "length " << length;
    }
}

TEST(GifLzw, FullCodeTableStartsAfreshAndStillDecodes) {
    // At code size 8 the strings get codes 258 to 4095, 3838 in all, so the table fills and is
    // cleared repeatedly.
    const auto pixels = Noise(60000, 256, 7);  // far more strings than 4096 codes hold
    EXPECT_EQ(DecodeStrictly(CompressGifLzw(pixels, 8), 8), pixels);
    const auto runs = Runs(60000, 3, 1);  // long strings: codes reach 12 bits
    EXPECT_EQ(DecodeStrictly(CompressGifLzw(runs, 2), 2), runs);
}

struct AnimationCase {
    std::string_view name;
    int width;
    int height;
    int colours;
    bool runs;  // runs of colour, else noise
};

// Chosen for the encoder's edges: two colours need the code size raised to 2, five need a
// filled-up colour table, and 200 by 150 noise overflows the code table within one frame.
constexpr AnimationCase kAnimationCases[] = {
    {"one pixel of two colours", 1, 1, 2, false},
    {"noise over four colours", 37, 23, 4, false},
    {"palette of five, padded to eight", 9, 7, 5, false},
    {"runs over sixteen colours", 120, 80, 16, true},
    {"noise over 256 colours, beyond one code table", 200, 150, 256, false},
};

GifAnimation MakeAnimation(const AnimationCase& c) {
    GifAnimation animation;
    animation.width = c.width;
    animation.height = c.height;
    animation.frameDelayCentiseconds = 7;
    // The casts wrap, but 255 - i differs for each index up to 255. No two palette entries are
    // equal, so a wrong index always shows as a wrong colour.
    for (int i = 0; i < c.colours; ++i) {
        animation.palette.push_back({static_cast<std::uint8_t>(i * 37),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>(i * 11 + 3)});
    }
    const auto pixels = static_cast<std::size_t>(c.width) * c.height;
    // The frame number changes the seed, so a reader that returned frames in the wrong order would
    // be noticed in the larger cases.
    for (std::uint32_t frame = 0; frame < 3; ++frame) {
        animation.frames.push_back(c.runs ? Runs(pixels, c.colours, frame)
                                          : Noise(pixels, c.colours, frame + 1));
    }
    return animation;
}

TEST(GifEncoder, QtReadsBackEveryFramePixelForPixelAndLoopsForever) {
    for (const AnimationCase& c : kAnimationCases) {
        SCOPED_TRACE(c.name);
        const GifAnimation animation = MakeAnimation(c);
        const auto bytes = EncodeGif(animation);
        QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
        // The buffer works on `data` directly, so the array has to outlive the reader.
        QBuffer buffer(&data);
        QImageReader reader(&buffer, "gif");
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.imageCount(), 3);
        EXPECT_EQ(reader.loopCount(), -1);  // Qt's word for "forever"

        for (const auto& frame : animation.frames) {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            ASSERT_EQ(image.size(), QSize(c.width, c.height));
            // Qt reports milliseconds: 7 hundredths of a second are 70.
            EXPECT_EQ(reader.nextImageDelay(), 70);
            // Mismatches are counted, so a broken frame gives one failure and not one for each
            // pixel.
            int wrong = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    // Indexes are stored row by row, from the top left.
                    const GifColor want = animation.palette[frame[y * c.width + x]];
                    const QRgb got = image.pixel(x, y);
                    wrong += qRed(got) != want.red || qGreen(got) != want.green ||
                             qBlue(got) != want.blue;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(GifEncoder, RefusesWhatTheFormatCannotHold) {
    // 12 pixels per frame and palette indexes 0 to 3. The faults below rely on this: removing one
    // pixel leaves 11, and 4 is the lowest index outside the palette.
    const AnimationCase small{"", 4, 3, 4, false};
    struct Fault {
        std::string_view name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(GifAnimation&);
    };
    const Fault faults[] = {
        {"no palette", [](GifAnimation& a) { a.palette.clear(); }},
        {"palette of 257", [](GifAnimation& a) { a.palette.resize(257); }},
        {"no frame", [](GifAnimation& a) { a.frames.clear(); }},
        {"zero width", [](GifAnimation& a) { a.width = 0; }},
        {"frame too short", [](GifAnimation& a) { a.frames[1].pop_back(); }},
        {"index outside palette", [](GifAnimation& a) { a.frames[2][5] = 4; }},
        {"negative delay", [](GifAnimation& a) { a.frameDelayCentiseconds = -1; }},
    };
    for (const Fault& fault : faults) {
        // Built anew for each fault, so exactly one thing is wrong and the exception cannot stem
        // from an earlier one.
        GifAnimation animation = MakeAnimation(small);
        fault.spoil(animation);
        EXPECT_THROW(EncodeGif(animation), Error) << fault.name;
    }
}

}  // namespace
}  // namespace velmora::resources
