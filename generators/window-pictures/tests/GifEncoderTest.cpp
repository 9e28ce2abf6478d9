// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <string_view>
#include <vector>

#include "generators/window-pictures/GifEncoder.h"
#include "common/Error.h"

namespace velmora::resources {
namespace {

// Reproducible pseudo-random indexes below `colours`.
std::vector<std::uint8_t> Noise(std::size_t count, int colours, std::uint32_t seed) {
    std::vector<std::uint8_t> indexes(count);
    for (auto& index : indexes) {
        // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. The
        // index is taken from the upper half because the low bits of such a generator repeat after
        // short periods.
        seed = seed * 1664525u + 1013904223u;
        index = static_cast<std::uint8_t>((seed >> 16) % static_cast<std::uint32_t>(colours));
    }
    return indexes;
}

// Runs of one index, 37 long, cycling through the colours: long repeats that widen the
// compressor's codes.
std::vector<std::uint8_t> Runs(std::size_t count, int colours, std::uint32_t seed) {
    std::vector<std::uint8_t> indexes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The seed shifts the starting colour: with 16 colours and seed 2, pixels 0 to 36 get
        // index 2 and pixels 37 to 73 get index 3.
        indexes[i] = static_cast<std::uint8_t>((i / 37 + seed) % static_cast<std::size_t>(colours));
    }
    return indexes;
}

// One round trip to test. `colours` is the palette's size, and the pixel indexes stay below it.
struct AnimationCase {
    std::string_view name;
    int width;
    int height;
    int colours;
    bool runs;  // runs of colour, else noise
    int delayCentiseconds;
};

// Palettes of 1, 3 and 5 colours matter because a GIF colour table holds a power of two. The last
// case has 30000 noise pixels per frame, far more than the 4096 codes an LZW table can hold.
constexpr AnimationCase kAnimationCases[] = {
    {"one pixel of two colours", 1, 1, 2, false, 7},
    {"one colour, padded to two", 3, 2, 1, false, 7},
    {"noise over four colours", 37, 23, 4, false, 7},
    {"palette of five, padded to eight", 9, 7, 5, false, 300},
    {"runs over sixteen colours", 120, 80, 16, true, 7},
    {"wider than one byte counts, longest delay", 300, 2, 3, true, 65535},
    {"noise over 256 colours, beyond one code table", 200, 150, 256, false, 7},
};

// Builds a well-formed animation of three frames, which the second test then spoils one field at a
// time.
GifAnimation MakeAnimation(const AnimationCase& c) {
    GifAnimation animation;
    animation.width = c.width;
    animation.height = c.height;
    animation.frameDelayCentiseconds = c.delayCentiseconds;
    for (int i = 0; i < c.colours; ++i) {
        // Green alone differs for each i from 0 to 255, so no two entries are equal and a wrong
        // index shows up as a wrong colour. The casts keep the low 8 bits: for i = 7, red is 259 -
        // 256 = 3.
        animation.palette.push_back({static_cast<std::uint8_t>(i * 37),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>(i * 11 + 3)});
    }
    const auto pixels = static_cast<std::size_t>(c.width) * c.height;
    for (std::uint32_t frame = 0; frame < 3; ++frame) {
        // The frame number feeds the seed, so in the larger cases a repeated or swapped frame does
        // not go unnoticed.
        animation.frames.push_back(c.runs ? Runs(pixels, c.colours, frame)
                                          : Noise(pixels, c.colours, frame + 1));
    }
    return animation;
}

// Checks the encoder against a separate decoder, Qt's GIF plugin, instead of against stored bytes.
// The plugin has to be available at run time, or canRead() fails and ends the test.
TEST(GifEncoder, QtReadsBackEveryFramePixelForPixelAndLoopsForever) {
    for (const AnimationCase& c : kAnimationCases) {
        SCOPED_TRACE(c.name);
        const GifAnimation animation = MakeAnimation(c);
        const auto bytes = EncodeGif(animation);
        // Extension blocks, the loop among them, belong to GIF89a, not to GIF87a.
        ASSERT_GE(bytes.size(), 6u);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), 6), "GIF89a");
        QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
        // The buffer reads from `data` through this pointer, so `data` must outlive both the
        // buffer and the reader.
        QBuffer buffer(&data);
        QImageReader reader(&buffer, "gif");
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.imageCount(), 3);
        EXPECT_EQ(reader.loopCount(), -1);  // Qt's word for "forever"

        for (const auto& frame : animation.frames) {
            // Each read() moves on to the next frame, so the frames must come back in the order in
            // which they were added.
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            ASSERT_EQ(image.size(), QSize(c.width, c.height));
            // GIF counts hundredths of a second and Qt reports milliseconds: 7 becomes 70.
            EXPECT_EQ(reader.nextImageDelay(), c.delayCentiseconds * 10);
            // Mismatches are counted and reported once per frame; a check per pixel could print up
            // to 30000 failures.
            int wrong = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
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

// Every fault damages one property of an animation that is otherwise well-formed, so a missing
// exception points to one specific check.
TEST(GifEncoder, RefusesWhatTheFormatCannotHold) {
    // Each frame has 4 x 3 = 12 pixels, so the faults can reach pixel 5, and index 4 is the first
    // one outside the palette of four.
    const AnimationCase small{"", 4, 3, 4, false, 7};
    struct Fault {
        std::string_view name;
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer.
        void (*spoil)(GifAnimation&);
    };
    const Fault faults[] = {
        {"no palette", [](GifAnimation& a) { a.palette.clear(); }},
        {"palette of 257", [](GifAnimation& a) { a.palette.resize(257); }},
        {"no frame", [](GifAnimation& a) { a.frames.clear(); }},
        {"zero width", [](GifAnimation& a) { a.width = 0; }},
        {"height beyond 16 bits", [](GifAnimation& a) { a.height = 65536; }},
        {"frame too short", [](GifAnimation& a) { a.frames[1].pop_back(); }},
        {"index outside palette", [](GifAnimation& a) { a.frames[2][5] = 4; }},
        {"negative delay", [](GifAnimation& a) { a.frameDelayCentiseconds = -1; }},
        {"delay beyond 16 bits", [](GifAnimation& a) { a.frameDelayCentiseconds = 65536; }},
    };
    for (const Fault& fault : faults) {
        // Built anew for each fault, so that no damage carries over to the next one.
        GifAnimation animation = MakeAnimation(small);
        fault.spoil(animation);
        // EXPECT rather than ASSERT lets the remaining faults run after a failure, and the name
        // tells which one was accepted.
        EXPECT_THROW(EncodeGif(animation), Error) << fault.name;
    }
}

}  // namespace
}  // namespace velmora::resources
